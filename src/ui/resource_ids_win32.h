// Identifiers of the program's resources, shared by kolvareno.rc and the code.
#pragma once

#define IDI_KOLVARENO 1       // the application icon (32 x 32 and 16 x 16)
#define IDI_STATE_READY 101   // state picture 0: ready
#define IDI_STATE_INSTEP 102  // state picture 1: written back or editor started
#define IDI_STATE_NOEDIT 103  // state picture 2: no editor
#define IDI_STATE_CHANGED 104 // state picture 3: changed, not written back
#define IDI_BUTTON_OK 201     // the OK button's picture: a green tick (16 x 16)
#define IDB_LOGO 301          // the maker's logo, drawn at twice its 97 x 41 size, 32-bit with alpha
