// The timetable grid dialog over a year of start dates: each date typed as the first Monday and
// a last day some months later, then what the dialog made of them (the Monday and the Sunday it
// moved to, the weeks it validates), one line per start date.
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/FicheParametresAutorisations.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {

QString Iso(TDateTime ADate)
{
    return QDateTimeDepuisDateHeure(ADate).date().toString(Qt::ISODate);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage : peer_tool_grille_horaire <année>\n");
        return 2;
    }
    const int annee = QString::fromLocal8Bit(argv[1]).toInt();
    std::unique_ptr<TFicheParametresAutorisations> fiche(CreerFiche<TFicheParametresAutorisations>(nullptr));
    fiche->Initialiser(false, ParametresGrilleSelonPays());
    for (QDate d(annee, 1, 1); d.year() == annee; d = d.addDays(1)) {
        const QDate fin = d.addDays(250 + d.dayOfYear() % 200);
        fiche->Edit1erLundi->SetDate(DateHeureDepuisQDateTime(QDateTime(d, QTime(0, 0))));
        fiche->VWEditDateDimanche->SetDate(DateHeureDepuisQDateTime(QDateTime(fin, QTime(0, 0))));
        const TDateTime lundi = fiche->Edit1erLundi->Date(), dimanche = fiche->VWEditDateDimanche->Date();
        std::printf("%s %s %s %s %d\n", qPrintable(d.toString(Qt::ISODate)), qPrintable(fin.toString(Qt::ISODate)), qPrintable(Iso(lundi)),
                    qPrintable(Iso(dimanche)), NombreSemainesEntre(lundi, dimanche));
    }
    return 0;
}
