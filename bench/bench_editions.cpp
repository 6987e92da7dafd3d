// 1,000 characters typed with QTest::keyClicks into our numeric edit (a real with two decimals,
// its text put back in shape at each change) beside a QDoubleSpinBox of the same range and
// decimals (its validator at each key). Both shown off-screen under the French locale; the same
// text, digits and decimal commas, restarted from an empty field at each iteration.
#include "BancsQt.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

QString TexteFrappe()
{
    QString t;
    while (t.size() < 1000) t += QStringLiteral("1234,56");
    t.truncate(1000);
    return t;
}

// With the focus the refused keys show their tip beside the field; without, the typing rules alone.
void FrappeNumerique(benchmark::State& AEtat, bool AFocus)
{
    const QString texte = TexteFrappe();
    TVWNumericEdit edit;
    edit.SetValueType(TypeValueType::vtFloat);
    edit.SetMaxValue(99999);
    edit.show();
    QCoreApplication::processEvents();
    if (!AFocus) edit.clearFocus();
    for (auto _ : AEtat) {
        edit.setText(QString());
        QTest::keyClicks(&edit, texte);
        benchmark::DoNotOptimize(edit.GetValue());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * texte.size());
}

void BM_TVWNumericEdit_Frappe(benchmark::State& AEtat)
{
    FrappeNumerique(AEtat, true);
}

void BM_TVWNumericEdit_FrappeSansBulle(benchmark::State& AEtat)
{
    FrappeNumerique(AEtat, false);
}

void BM_QDoubleSpinBox_Frappe(benchmark::State& AEtat)
{
    const QString texte = TexteFrappe();
    QDoubleSpinBox boite;
    boite.setRange(0, 99999);
    boite.setDecimals(2);
    boite.show();
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        boite.clear();
        QTest::keyClicks(&boite, texte);
        benchmark::DoNotOptimize(boite.value());
    }
    AEtat.SetItemsProcessed(AEtat.iterations() * texte.size());
}

// The off-screen platform writes a warning to stderr at each raise of a tip window, which no real
// platform does: that line is dropped so that the run times the widgets, not the terminal.
QtMessageHandler GGestionnairePrecedent = nullptr;

void FiltrerAvertissements(QtMsgType AType, const QMessageLogContext& AContexte, const QString& AMessage)
{
    if (AMessage.contains(QLatin1String("does not support raise()"))) return;
    if (GGestionnairePrecedent) GGestionnairePrecedent(AType, AContexte, AMessage);
}

} // namespace

BENCHMARK(BM_TVWNumericEdit_Frappe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TVWNumericEdit_FrappeSansBulle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDoubleSpinBox_Frappe)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv, [] {
        GGestionnairePrecedent = qInstallMessageHandler(FiltrerAvertissements);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    });
}
