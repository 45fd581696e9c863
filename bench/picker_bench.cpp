// Pickers hold every customer or part of the store: filling one, completing one typed character
// and widening its list must stay quick at 300,000 lines.
#include "bench_kit.h"
#include "ui/picker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

using namespace varnel;

namespace {

constexpr int LineCount = 300'000;

// Part lines as the inventory picker shows them, in part-number order: "A00000  Part 0".
const QStringList& partLines()
{
    static const QStringList lines = [] {
        QStringList out;
        out.reserve(LineCount);
        const int perLetter = LineCount / 26 + 1;
        for (int i = 0; i < LineCount; ++i) {
            const QChar letter(u'A' + i / perLetter);
            out << QStringLiteral("%1%2  Part number %3 description")
                       .arg(letter)
                       .arg(i % perLetter, 5, 10, QChar(u'0'))
                       .arg(i);
        }
        return out;
    }();
    return lines;
}

struct Screen {
    QWidget window;
    QComboBox* picker = new QComboBox(&window);
    PickerCaret caret;
    Screen()
    {
        window.resize(400, 100);
        picker->setGeometry(10, 10, 300, 30);
        attachAutoCompletion(picker, caret);
        setPickerLines(picker, partLines());
        window.show();
        QCoreApplication::processEvents();
    }
};

Screen& screen()
{
    static Screen s;
    return s;
}

void BM_SetPickerLines(benchmark::State& state)
{
    QWidget window;
    auto* picker = new QComboBox(&window);
    const QStringList& lines = partLines();
    for (auto _ : state) {
        setPickerLines(picker, lines);
        // What the first show of the screen then asks of the picker.
        benchmark::DoNotOptimize(picker->sizeHint());
    }
    state.counters["lines"] = picker->count();
}
BENCHMARK(BM_SetPickerLines)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// One key typed into the picker with `before` already in front of the caret.
void typeOne(benchmark::State& state, const QString& before, QChar typed, bool expectMatch)
{
    Screen& s = screen();
    QLineEdit* edit = s.picker->lineEdit();
    for (auto _ : state) {
        state.PauseTiming();
        s.picker->setCurrentIndex(-1);
        edit->setText(before);
        edit->setCursorPosition(int(before.size()));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(typed));
        state.ResumeTiming();
        QCoreApplication::sendEvent(s.picker, &key);
    }
    const bool matched = s.picker->currentIndex() >= 0;
    if (matched != expectMatch)
        state.SkipWithError("the typed key did not complete as expected");
    state.counters["index"] = s.picker->currentIndex();
}

void BM_TypeFirstLine(benchmark::State& state)
{
    typeOne(state, QString(), u'a', true);
}
void BM_TypeLastLetter(benchmark::State& state)
{
    typeOne(state, QString(), u'z', true);
}
void BM_TypeLongPrefixLate(benchmark::State& state)
{
    typeOne(state, QStringLiteral("Z11524  Part number 29999"), u'9', true);
}
void BM_TypeNoMatch(benchmark::State& state)
{
    typeOne(state, QStringLiteral("M0"), u'#', false);
}
BENCHMARK(BM_TypeFirstLine)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TypeLastLetter)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TypeLongPrefixLate)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TypeNoMatch)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_FitDropDownWidth(benchmark::State& state)
{
    Screen& s = screen();
    for (auto _ : state)
        fitDropDownWidth(&s.window, s.picker);
    state.counters["width"] = s.picker->view()->minimumWidth();
}
BENCHMARK(BM_FitDropDownWidth)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Not bounded by a target, but what a person waits for when opening the list.
void BM_ShowPopup(benchmark::State& state)
{
    Screen& s = screen();
    fitDropDownWidth(&s.window, s.picker);
    s.picker->setCurrentIndex(LineCount - 1);
    for (auto _ : state) {
        s.picker->showPopup();
        s.picker->hidePopup();
    }
}
BENCHMARK(BM_ShowPopup)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return varnel::bench::runScreenBenchmarks(argc, argv);
}
