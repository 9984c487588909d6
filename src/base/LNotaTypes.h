#pragma once
// Enumerations shared by every part of the program. The numbers of
// TLNotaDocType are stored in "SysVar.ini" and passed between dialogs, so they
// must never be renumbered.

enum TLNotaDocType {
    lndtUnknown = 0,
    lndtWaybill = 1,
    lndtCMR = 2,
    lndtDeliveryNote = 3,
};

// The user-interface language; Swedish is the program's own language.
enum TQvFreightLang {
    qflSVE = 0,
    qflENG = 1,
};

// Standard button captions, see LangText.
enum TQvFreightButton {
    qfbOk,
    qfbCancel,
    qfbClose,
    qfbNew,
    qfbEdit,
    qfbDelete,
    qfbSelect,
    qfbImport,
    qfbOpen,
    qfbSave,
    qfbHelp,
};
