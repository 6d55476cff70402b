#pragma once
// Modal results and message-box buttons with the class library's values
// (they match the Windows dialog-box identifiers the callers compare with).

namespace vcl {

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14
};

// Button sets of a message box (a bit per button).
enum MsgButton : int {
    mbOK = 1 << 0,
    mbCancel = 1 << 1,
    mbAbort = 1 << 2,
    mbRetry = 1 << 3,
    mbIgnore = 1 << 4,
    mbYes = 1 << 5,
    mbNo = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbClose = 1 << 10
};

enum MsgDlgType : int { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

} // namespace vcl
