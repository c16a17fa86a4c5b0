/*
 * Preloaded into 32-bit programs that run under qemu's user-mode emulation
 * (scripts/with_i386.sh). qemu leaves the trap number in the 32-bit signal
 * context at -1; the 32-bit Wine reads nothing else to tell a page fault
 * from a bad opcode, so every access violation would reach the Windows
 * program as an illegal instruction. This library wraps sigaction: a
 * handler for a fault signal is installed behind a small front that fills
 * REG_TRAPNO from the signal number and si_code, as the kernel would, and
 * then calls it.
 *
 * Built freestanding (gcc -m32 -shared -nostdlib -ffreestanding, linked
 * against the i386 libc.so.6) so that no 32-bit development files are
 * needed; hence the kernel and glibc layouts are spelled out here. The
 * front runs in signal context, possibly in the middle of Windows code, so
 * it calls nothing and touches no thread-local storage; build it without
 * the stack protector, which reads %gs.
 *
 * Compiled for x86-64 the file gives an empty library: the twin that the
 * dynamic loader picks through $LIB for the native 64-bit programs (wine64,
 * wineserver) that share the environment.
 */
#if defined(__i386__)

#define SIG_TRAP 5
#define SIG_ILL 4
#define SIG_FPE 8
#define SIG_BUS 7
#define SIG_SEGV 11
#define SIG_SLOTS 32
#define SA_SIGINFO_FLAG 4

/* glibc's struct sigaction on i386: the handler, a 1024-bit mask, flags,
   the restorer. */
struct kv_sigaction {
  void* handler;
  unsigned long mask[1024 / (8 * sizeof(unsigned long))];
  int flags;
  void (*restorer)(void);
};

/* The start of the kernel's siginfo: number, errno, code. */
struct kv_siginfo {
  int signo;
  int errnum;
  int code;
};

/* i386 ucontext: flags, link, the signal stack (pointer, flags, size), then
   the general registers of mcontext_t in the kernel's order. */
struct kv_ucontext {
  unsigned long flags;
  void* link;
  void* stack_pointer;
  int stack_flags;
  unsigned long stack_size;
  int gregs[19];
};
#define REG_TRAPNO 12

/* x86 exception vectors. */
#define TRAP_DIVIDE 0
#define TRAP_DEBUG 1
#define TRAP_BREAKPOINT 3
#define TRAP_OVERFLOW 4
#define TRAP_INVALID_OPCODE 6
#define TRAP_PROTECTION 13
#define TRAP_PAGE_FAULT 14
#define TRAP_X87 16

/* si_code values. */
#define SI_KERNEL 0x80
#define FPE_INTDIV 1
#define FPE_INTOVF 2
#define TRAP_TRACE 2

typedef void (*kv_handler)(int, struct kv_siginfo*, void*);

extern void* dlsym(void* handle, const char* name);
#define RTLD_NEXT ((void*)-1l)

/* The program's own handlers, by signal; written before the front is
   installed, read by the front. */
static kv_handler volatile wrapped[SIG_SLOTS];
static int (*real_sigaction)(int, const struct kv_sigaction*, struct kv_sigaction*);

static int trap_number(int signo, int code) {
  switch (signo) {
    case SIG_SEGV:
      /* The kernel reports a general protection fault (a privileged or
         malformed access rather than a missing page) as SI_KERNEL. */
      return code == SI_KERNEL ? TRAP_PROTECTION : TRAP_PAGE_FAULT;
    case SIG_BUS:
      return TRAP_PAGE_FAULT;
    case SIG_FPE:
      if (code == FPE_INTDIV) return TRAP_DIVIDE;
      if (code == FPE_INTOVF) return TRAP_OVERFLOW;
      return TRAP_X87;
    case SIG_TRAP:
      return code == TRAP_TRACE ? TRAP_DEBUG : TRAP_BREAKPOINT;
    case SIG_ILL:
      return TRAP_INVALID_OPCODE;
    default:
      return -1;
  }
}

static void front(int signo, struct kv_siginfo* info, void* context) {
  struct kv_ucontext* uc = (struct kv_ucontext*)context;
  /* Where the trap number is there (the kernel's own signals), keep it. */
  if (uc && info && uc->gregs[REG_TRAPNO] == -1) uc->gregs[REG_TRAPNO] = trap_number(signo, info->code);
  kv_handler handler = (signo > 0 && signo < SIG_SLOTS) ? wrapped[signo] : 0;
  if (handler) handler(signo, info, context);
}

static int is_fault_signal(int signo) {
  return signo == SIG_SEGV || signo == SIG_BUS || signo == SIG_FPE || signo == SIG_TRAP || signo == SIG_ILL;
}

static int is_real_handler(void* handler) {
  /* SIG_DFL is 0, SIG_IGN is 1, SIG_ERR is -1. */
  return handler != (void*)0 && handler != (void*)1 && handler != (void*)-1;
}

int sigaction(int signo, const struct kv_sigaction* action, struct kv_sigaction* old) {
  if (!real_sigaction) {
    real_sigaction = (int (*)(int, const struct kv_sigaction*, struct kv_sigaction*))dlsym(RTLD_NEXT, "sigaction");
    if (!real_sigaction) return -1;
  }
  if (!is_fault_signal(signo)) return real_sigaction(signo, action, old);

  kv_handler previous = wrapped[signo];
  int result;
  if (action && (action->flags & SA_SIGINFO_FLAG) && is_real_handler(action->handler)) {
    struct kv_sigaction mine = *action;
    wrapped[signo] = (kv_handler)action->handler;
    mine.handler = (void*)front;
    result = real_sigaction(signo, &mine, old);
    if (result != 0) wrapped[signo] = previous;
  } else {
    result = real_sigaction(signo, action, old);
    if (result == 0 && action) wrapped[signo] = 0;
  }
  /* The caller learns of its own handler, never of the front. */
  if (result == 0 && old && old->handler == (void*)front) old->handler = (void*)previous;
  return result;
}

/* glibc's other names for the same call. */
int __sigaction(int signo, const struct kv_sigaction* action, struct kv_sigaction* old)
    __attribute__((alias("sigaction")));

#endif
