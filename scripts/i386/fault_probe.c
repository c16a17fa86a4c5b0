/*
 * A 32-bit Windows console program that checks the emulation rig
 * (scripts/with_i386.sh) end to end: it commits one processor fault and
 * prints the exception Windows code sees for it, as
 *
 *   CODE INFO0 INFO1        (hex; the INFO fields only for access violations)
 *
 * Under qemu without the trap-number preload every fault below reaches the
 * program as an illegal instruction, and a crash in the program under test
 * would be misreported the same way.
 *
 *   fault_probe.exe read|write|divide|breakpoint|illegal|privileged
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static LONG CALLBACK report(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2) {
    printf("%08lx %lx %lx\n", (unsigned long)record->ExceptionCode, (unsigned long)record->ExceptionInformation[0],
           (unsigned long)record->ExceptionInformation[1]);
  } else {
    printf("%08lx\n", (unsigned long)record->ExceptionCode);
  }
  fflush(stdout);
  /* The fault cannot be stepped over portably; the answer is out. */
  ExitProcess(0);
  return EXCEPTION_CONTINUE_SEARCH;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: fault_probe read|write|divide|breakpoint|illegal|privileged\n");
    return 2;
  }
  AddVectoredExceptionHandler(1, report);
  const char* which = argv[1];
  /* volatile, so that the compiler keeps each faulting access as written. */
  if (strcmp(which, "read") == 0) {
    volatile int* address = (volatile int*)0x10;
    return *address;
  }
  if (strcmp(which, "write") == 0) {
    volatile int* address = (volatile int*)0x20;
    *address = 1;
    return 0;
  }
  if (strcmp(which, "divide") == 0) {
    volatile int zero = 0;
    volatile int one = 1;
    return one / zero;
  }
  if (strcmp(which, "breakpoint") == 0) {
    __asm__ volatile("int3");
    return 0;
  }
  if (strcmp(which, "illegal") == 0) {
    __asm__ volatile("ud2");
    return 0;
  }
  if (strcmp(which, "privileged") == 0) {
    __asm__ volatile("hlt");
    return 0;
  }
  fprintf(stderr, "fault_probe: unknown fault %s\n", which);
  return 2;
}
