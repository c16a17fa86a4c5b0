// Identifiers of the program's resources, shared by kolvareno.rc and the code.
#pragma once

#define IDI_KOLVARENO 1       // the application icon (16 to 48 pixels, as the state pictures)
#define IDI_STATE_READY 101   // state picture 0: ready
#define IDI_STATE_INSTEP 102  // state picture 1: written back or editor started
#define IDI_STATE_NOEDIT 103  // state picture 2: no editor
#define IDI_STATE_CHANGED 104 // state picture 3: changed, not written back
// The pictures beside the buttons' captions (16 to 32 pixels).
#define IDI_BT_ABORT 201      // a red X
#define IDI_BT_YES 202        // a green tick
#define IDI_BT_RETRY 203      // two green arrows in a circle
#define IDI_BT_IGNORE 204     // a green walking figure
#define IDI_BT_ALL 205        // a double green tick
#define IDB_LOGO 301          // the maker's logo, drawn at twice its 97 x 41 size, 32-bit with alpha, packed
