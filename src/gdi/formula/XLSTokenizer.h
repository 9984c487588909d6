#pragma once
// TXLSTokenizer: turns formula text (A1 references, "." decimals, ","
// between arguments) into tokens. Syntax faults go to the error sink and
// reading goes on, so a faulty text still yields the tokens it has.

#include "XLSFormulaTypes.h"

class TXLSTokenizer {
  public:
    explicit TXLSTokenizer(TXLSErrorSink errors) : FErrors(std::move(errors)) {}

    // False (and no tokens) when the text is empty after trimming.
    bool Tokenize(const QString& text, TXLSTokenList& tokens);

  private:
    bool ReadItem();
    bool ReadConstant();
    bool ReadNumber();
    bool ReadString();
    bool ReadErrorConstant();
    bool ReadArray();
    bool ReadArrayElement();
    bool ReadOperator();
    bool ReadReference();
    bool ReadName();
    bool ReadQuotedSheet();
    bool ReadBracketed();
    void SkipSpaces();
    void CheckOperand(int code, const QString& text);
    bool PrefixAllowed() const;
    TXLSTokenType LastType() const;
    TXLSToken& Add(TXLSTokenType type, qsizetype start);
    void Error(int code, const QString& text = QString());
    void ConvertSpaces();

    TXLSErrorSink FErrors;
    QString FText;
    qsizetype FPos = 0;
    qsizetype FEnd = 0;
    int FDepth = 0;
    TXLSTokenList* FTokens = nullptr;
};

// Whether a name may be called as a function: after an optional "_xlfn."
// an ASCII letter, then ASCII letters, digits, "_" and ".".
bool XLSIsFunctionName(const QString& name);
