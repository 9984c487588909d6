// Evaluating the formulas of a drawing before one repaint: 10 000 compiled
// formulas, each the sum of four controls' ControlValue as a document's sum
// texts have them, stored into text cells (the usual case) or float cells.
// The peer is the same work without the engine: plain C++ reading the same
// cells and storing the same results (counter "ratio" = ours / plain).
#include "CommonFuncs.h"
#include "QvGDIManager.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int formulas = 10000;
constexpr int controls = 200;

struct Drawing {
    TQvGDIManager manager;
    std::vector<TQvGDIControlObject*> inputs;
    std::vector<TQvGDIValue*> targets;

    explicit Drawing(bool intoText) {
        manager.FAutoRepaint = false;
        manager.BeginUpdate();
        for (int i = 0; i < controls; ++i) {
            TQvGDIControlObject* c = manager.RootSVG()->AddControl(0, 0, 10, 10);
            c->SetId(QStringLiteral("ed%1").arg(i));
            c->FCtrlValue->SetAsString(QString::number(i * 1.25));
            inputs.push_back(c);
        }
        for (int i = 0; i < formulas; ++i) {
            TQvGDIValue* target = intoText ? manager.RootSVG()->AddText(0, 0, QString())->FText
                                           : manager.RootSVG()->AddRect(0, 0, 1, 1)->FWidth;
            QStringList terms;
            for (int k = 0; k < 4; ++k)
                terms << QStringLiteral("ed%1.ControlValue").arg((i * 7 + k * 13) % controls);
            target->SetExpression(terms.join(u'+'));
            targets.push_back(target);
        }
        manager.EndUpdate();
    }

    // What the formulas do, written out by hand.
    void Plain(bool intoText) {
        for (int i = 0; i < formulas; ++i) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += inputs[size_t((i * 7 + k * 13) % controls)]->FCtrlValue->GetAsFloat();
            if (intoText)
                targets[size_t(i)]->SetRawAsString(FloatToStr(sum));
            else
                targets[size_t(i)]->SetRawAsFloat(sum);
        }
    }
};

// AEveryInput: every control gets a new text before each pass (the first
// pass after a drawing is read, or all fields filled from a register), so
// every result is new; otherwise the controls keep their texts, as when a
// repaint follows a change elsewhere.
void evaluate(benchmark::State& state, bool intoText, bool everyInput = false) {
    Drawing d(intoText);
    qint64 ours = 0, plain = 0;
    int pass = 0;
    for (auto _ : state) {
        if (everyInput) {
            ++pass;
            for (size_t i = 0; i < d.inputs.size(); ++i)
                d.inputs[i]->FCtrlValue->SetAsString(QString::number(double(i) * 1.25 + pass));
        }
        QElapsedTimer timer;
        timer.start();
        d.manager.Evaluate();
        ours += timer.nsecsElapsed();
        timer.restart();
        d.Plain(intoText);
        plain += timer.nsecsElapsed();
    }
    state.counters["ours_ms"] = double(ours) / 1e6 / double(state.iterations());
    state.counters["plain_ms"] = double(plain) / 1e6 / double(state.iterations());
    state.counters["ratio"] = double(ours) / double(std::max<qint64>(plain, 1));
}

void BM_EvaluateSumsIntoTexts(benchmark::State& state) { evaluate(state, true); }
BENCHMARK(BM_EvaluateSumsIntoTexts)->Unit(benchmark::kMillisecond);

void BM_EvaluateSumsIntoFloats(benchmark::State& state) { evaluate(state, false); }
BENCHMARK(BM_EvaluateSumsIntoFloats)->Unit(benchmark::kMillisecond);

void BM_EvaluateNewSumsIntoTexts(benchmark::State& state) { evaluate(state, true, true); }
BENCHMARK(BM_EvaluateNewSumsIntoTexts)->Unit(benchmark::kMillisecond);

void BM_EvaluateNewSumsIntoFloats(benchmark::State& state) { evaluate(state, false, true); }
BENCHMARK(BM_EvaluateNewSumsIntoFloats)->Unit(benchmark::kMillisecond);

} // namespace
