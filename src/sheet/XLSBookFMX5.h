#pragma once
// The workbook the application creates: the reader with the desktop
// platform's answers plugged in. It starts with one empty worksheet.

#include "XLSBook5.h"

class TXLSBookFMX5 : public TXLSBookCustom5 {
protected:
    // The desktop platform offers no decryption of workbooks.
    void ReadEncrypted(const QByteArray& data) override;
};
