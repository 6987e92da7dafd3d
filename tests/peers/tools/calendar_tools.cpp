// The calendar's and the smart search's texts for the peer checks, driven by its first argument:
// "noms" prints the weekday and month names and the date format the calendar and the date edit
// use; "tables <year>" prints the day table of each month of the year in several settings, one
// per line; "normaliser" prints the smart search's form of each line of its standard input.
#include "CommunProduits/Affichage/calendrier/OutilsDates.h"
#include "CommunProduits/Affichage/calendrier/VWCalendar.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/recherche/MoteurSmartSearch.h"
#include "core/containers/CollationService.h"
#include "serialisation/datetime/DateFormat.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

using namespace OutilsDates;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    QTextStream sortie(stdout);
    sortie.setEncoding(QStringConverter::Utf8);
    const QString mode = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    if (mode == QStringLiteral("noms")) {
        QStringList courts, longs, mois;
        for (int32_t j = 1; j <= 7; ++j) {
            courts << NomJourSemaine(j, false);
            longs << NomJourSemaine(j, true);
        }
        for (int32_t m = 1; m <= 12; ++m) mois << NomMoisLong(m);
        TVWEditDateCalendar edit;
        sortie << courts.join(u';') << '\n' << longs.join(u';') << '\n' << mois.join(u';') << '\n';
        sortie << edit.FormatAffichage() << '\n';
        for (const TDateTime d : {EncodeDate(2024, 3, 17), EncodeDate(1999, 12, 31), EncodeDate(2031, 7, 4)})
            sortie << edit.DateEnTexte(d) << '\n';
    } else if (mode == QStringLiteral("tables") && argc > 2) {
        const int32_t annee = QString::fromUtf8(argv[2]).toInt();
        TVWMonthCalendar c;
        c.SetTodayDefault(false);
        c.SetDateMin(0);
        c.SetDateMax(0);
        for (const TbsDaysOfWeek premier : {TbsDaysOfWeek::Mon, TbsDaysOfWeek::Sun, TbsDaysOfWeek::Wed}) {
            c.SetFirstDayOfWeek(premier);
            for (int32_t m = 1; m <= 12; ++m) {
                c.SetDate(EncodeDate(annee, m, 15));
                sortie << int32_t(premier) << ' ' << c.TableJours() << '\n';
            }
        }
        // bounds, a forbidden weekday and forbidden days
        c.SetFirstDayOfWeek(TbsDaysOfWeek::Mon);
        c.SetDateMin(EncodeDate(annee, 3, 10));
        c.SetDateMax(EncodeDate(annee, 11, 20));
        c.InterdireJour(6);
        c.InterdirePeriode(EncodeDate(annee, 5, 1), EncodeDate(annee, 5, 8));
        for (int32_t m = 3; m <= 11; ++m) {
            c.SetDate(EncodeDate(annee, m, 15));
            sortie << "1 " << c.TableJours() << '\n';
        }
    } else if (mode == QStringLiteral("normaliser")) {
        QTextStream entree(stdin);
        entree.setEncoding(QStringConverter::Utf8);
        QString ligne;
        while (entree.readLineInto(&ligne)) sortie << NormaliserSmartSearch(ligne) << '\n';
    } else {
        std::fprintf(stderr, "usage: calendar_tools noms | tables <year> | normaliser\n");
        return 2;
    }
    return 0;
}
