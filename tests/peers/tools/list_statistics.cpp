// Hands generated selections of numbers, dates, times and durations to the list statistics and
// prints the cells, the five functions per kind, column and level, and the groups, one per line.
#include "CommunProduits/Affichage/skinliste/StatistiquesListeEssai_testsupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

QString Nombre(double V)
{
    return QString::number(V, 'g', 17);
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QRandomGenerator alea(20261215);
    const TypeDrawCell genres[] = {TypeDrawCell::dwNombre, TypeDrawCell::dwDate, TypeDrawCell::dwTime, TypeDrawCell::dwDuree};
    for (int32_t s = 0; s < 24; ++s) {
        RefPtr<TGenStatsObject> stats(NewObject<TStatsSansListe>());
        QList<TypeInfosCell> cellules;
        const TypeDrawCell genre = genres[s % 4];
        // A few selections spread widely (ranges, years), others narrow (distinct values, days).
        const bool large = s % 8 >= 4;
        const int32_t n = 5 + int32_t(alea.bounded(60));
        for (int32_t i = 0; i < n; ++i) {
            TypeInfosCell c;
            switch (genre) {
            case TypeDrawCell::dwNombre: {
                const double v = large ? (int32_t(alea.bounded(20000)) - 10000) / 100.0 : double(alea.bounded(12)) - 4;
                c = TypeInfosCell::CreateNombre(v, 2);
                break;
            }
            case TypeDrawCell::dwDate:
                c = TypeInfosCell::CreateDate(45000 + double(alea.bounded(large ? 2000 : 80)), {});
                break;
            case TypeDrawCell::dwTime:
                c = TypeInfosCell::CreateTime(double(alea.bounded(large ? 86400 : 400) + (large ? 0 : 36000)) / 86400.0);
                break;
            default: c = TypeInfosCell::CreateDuree(double(alea.bounded(400000)) / 86400.0, nullptr); break;
            }
            c.FCellPos = TPoint{1 + int32_t(alea.bounded(3)), i + 1};
            c.Level = int32_t(alea.bounded(3));
            cellules.append(c);
        }
        stats->DefinirCellules(-1, &cellules);
        out << "S\t" << s << "\t" << int32_t(genre) << "\n";
        for (TypeInfosCell& c : cellules)
            out << "C\t" << c.FCellPos.X << "\t" << c.Level << "\t" << Nombre(c.FValue) << "\t"
                << c.ToString(TypeInfoCellExport::iceStat) << "\n";
        for (int32_t col = 0; col <= 3; ++col)
            for (int32_t niveau = -1; niveau <= 2; ++niveau) {
                TFuncResult r;
                if (!stats->GetDonnees()->CalculerFonctions(genre, col, niveau, r)) continue;
                out << "F\t" << col << "\t" << niveau;
                for (const TypeInfosCell& x : r) out << "\t" << Nombre(x.FValue);
                out << "\n";
            }
        for (const TGroupedValues& g : *stats->GetValeursGroupees())
            out << "G\t" << g.FCaption << "\t" << Nombre(g.FValue) << "\n";
    }
    return 0;
}
