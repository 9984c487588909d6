#pragma once
// TXLSFormulaEncoder: operator-precedence conversion of a token list into
// the compiled postfix form. Names go to a resolver that binds them to a
// 32-bit reference; unknown ones become #NAME? and are reported.

#include "XLSFormulaTypes.h"

class TXLSFormulaEncoder {
  public:
    using TNameResolver = std::function<bool(const QString& name, uint32_t& ref)>;

    TXLSFormulaEncoder(TXLSErrorSink errors, TNameResolver resolver)
        : FErrors(std::move(errors)), FResolver(std::move(resolver)) {}

    // Throws EXLSFormulaError "Out of memory in Encode Formula" when the
    // compiled form would not fit the 65 535-byte work buffer.
    std::vector<uint8_t> Encode(const TXLSTokenList& tokens);

    static constexpr int BufferSize = 65535;

  private:
    struct Pending {
        uint8_t Code = 0;    // operator code, or 0 for a barrier
        uint8_t Spaces = 0;  // intersection: blanks between the operands
        enum Kind : uint8_t { Operator, Paren, Call, Array } What = Operator;
        int Args = 0;
        QString Name;        // calls
        int64_t Shape = 0;   // arrays: rows << 16 | columns
    };

    void Emit(std::initializer_list<uint8_t> head, const void* tail = nullptr, size_t tailSize = 0);
    void EmitOperator(const Pending& op);
    void EmitCall(const Pending& call);
    void PopOperators(int minRank);
    void PopToBarrier();
    void PushBinary(uint8_t code, uint8_t spaces = 0);
    void Error(int code, const QString& text = QString());

    TXLSErrorSink FErrors;
    TNameResolver FResolver;
    std::vector<uint8_t> FOut;
    int FUsed = 0;
    bool FFailed = false; // a fault that leaves nothing worth evaluating
    std::vector<Pending> FStack;
};

// Rank of an operator code (higher binds tighter); throws "Unknown
// operator %.2X" for a code without one.
int XLSOperatorRank(uint8_t code);
