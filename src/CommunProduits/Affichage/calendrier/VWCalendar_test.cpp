#include "CommunProduits/Affichage/calendrier/VWCalendar.h"

#include "CommunProduits/Affichage/calendrier/CalendrierEssai_test.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/ObjetInterfacable.h"

#include <QRegularExpression>
#include <QTest>
#include "testing/ModeAffichage.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace OutilsDates;

namespace {

struct TCellule
{
    int32_t Id = 0;
    int32_t Bordure = 0;
    QString Style;
    QString Contenu;
    int32_t Jour = 0;
};

// The 42 day cells of the table, row by row.
QList<TCellule> Cellules(const QString& AHtml)
{
    static const QRegularExpression re(
        QStringLiteral("<td id=\"(\\d+)\" border=\"(\\d+)\" style=\"([^\"]*)\">(<div[^>]*>(\\d+)</div>)</td>"));
    QList<TCellule> r;
    for (auto it = re.globalMatch(AHtml); it.hasNext();) {
        const auto m = it.next();
        r.append({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3), m.captured(4), m.captured(5).toInt()});
    }
    return r;
}

// The header's seven cells.
QStringList Entete(const QString& AHtml)
{
    static const QRegularExpression re(QStringLiteral("<td style=\"([^\"]*)\">([^<]*)</td>"));
    QStringList r;
    for (auto it = re.globalMatch(AHtml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(2) + u'|' + m.captured(1);
    }
    return r;
}

const QString Italique = QStringLiteral("font-style:italic;");
const QString GrisHorsMois = QStringLiteral("color: #6B6E77;");
const QString GrisInterdit = QStringLiteral("color: #E2E2E2;");

// A shown calendar on a date.
struct TCalendrierEssai
{
    TEnvironnementCalendrier Env;
    TVWMonthCalendar* C;
    QWidget Fenetre;

    explicit TCalendrierEssai(TDateTime ADate, bool AMontrer = true)
    {
        Fenetre.resize(500, 400);
        C = new TVWMonthCalendar(&Fenetre);
        C->SetTodayDefault(false);
        C->SetDate(ADate);
        if (AMontrer) {
            Fenetre.show();
            TraiterEvenements();
        }
    }
    // The centre of the cell of that day in the zone, after a paint.
    QPoint CentreJour(TDateTime ADate) const
    {
        C->Zone()->Repaint();
        for (THtmlContent* n : C->Document()->FlatChildNodes()) {
            auto* b = dynamic_cast<THtmlBlock*>(n);
            if (b && b->BlockType() == TypeHtmlBlock::hbTd && b->Id() == QString::number(NumeroJour(ADate))) {
                const TRect r = b->ZoneRect();
                return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            }
        }
        return QPoint(-1, -1);
    }
};

class TPersonnalisationEssai : public TAvecInterfaces<TObjetInterfacable, IPersonnalisationCalendrier>
{
    VW_CLASS(TPersonnalisationEssai, TObjetInterfacable)
public:
    TPersonnalisationEssai() : inherited(true) {}
    IGestionCalendrier* Calendrier = nullptr;
    TDateTime Premiere = 0, Derniere = 0;
    TypeStyleDateMarquees Defaut;
    void Initialiser(IGestionCalendrier* ACalendrier) override { Calendrier = ACalendrier; }
    void MarquerDates(TDateTime APremiere, TDateTime ADerniere, TypeDatesMarquees& ADates,
                      const TypeStyleDateMarquees& ADefaut) override
    {
        Premiere = APremiere;
        Derniere = ADerniere;
        Defaut = ADefaut;
        TypeStyleDateMarquees s;
        s.FontStyles = {TFontStyle::fsBold};
        s.FontCouleur = HtmlColor(0x112233);
        s.CouleurBordure = HtmlColor(0x445566);
        s.LargeurBordure = 2;
        ADates.insert(NumeroJour(EncodeDate(2024, 3, 5)), s);
        ADates.insert(NumeroJour(EncodeDate(2024, 4, 2)), s);
    }
    void GetParametres(double& AFacteur, bool& AEncadrer, bool& AGriser) override
    {
        EXPECT_EQ(AFacteur, 1.5);
        AFacteur = 2.0;
        AEncadrer = true;
        AGriser = false;
    }
};

} // namespace

TEST(VWCalendar, SixWeeksStartingOnTheFirstDayOfTheWeek)
{
    struct Cas
    {
        int32_t Annee, Mois;
        int32_t ColonneDuPremier;   // 0-based
        int32_t CellulesDuMois;
    };
    // January 2024 starts on a Monday, September 2024 on a Sunday, February 2021 (28 days) on a
    // Monday, so four rows are its own and the two others show March
    const Cas cas[] = {{2024, 1, 0, 31}, {2024, 9, 6, 30}, {2021, 2, 0, 28}};
    for (const Cas& c : cas) {
        TCalendrierEssai e(EncodeDate(c.Annee, c.Mois, 10), false);
        const QList<TCellule> cellules = Cellules(e.C->TableJours());
        ASSERT_EQ(cellules.size(), 42);
        const int32_t premier = NumeroJour(EncodeDate(c.Annee, c.Mois, 1));
        EXPECT_EQ(cellules[c.ColonneDuPremier].Id, premier) << c.Mois;
        for (int32_t n = 0; n < 42; ++n) {
            const bool dansLeMois = n >= c.ColonneDuPremier && n < c.ColonneDuPremier + c.CellulesDuMois;
            EXPECT_EQ(cellules[n].Id, premier - c.ColonneDuPremier + n);
            EXPECT_EQ(cellules[n].Style.contains(Italique), !dansLeMois) << c.Mois << ' ' << n;
            if (!dansLeMois) {
                EXPECT_TRUE(cellules[n].Style.contains(GrisHorsMois)) << n;
            }
        }
    }
    // Sunday first: September 2024 then starts the first row
    TCalendrierEssai e(EncodeDate(2024, 9, 10), false);
    e.C->SetFirstDayOfWeek(TbsDaysOfWeek::Sun);
    EXPECT_EQ(Cellules(e.C->TableJours())[0].Id, NumeroJour(EncodeDate(2024, 9, 1)));
    EXPECT_TRUE(Entete(e.C->TableJours()).first().startsWith(QStringLiteral("dim.|")));
}

TEST(VWCalendar, CellsOfTheChosenForbiddenMarkedAndTodaysDates)
{
    TCalendrierEssai e(EncodeDate(2024, 3, 12), false);
    RefPtr<TPersonnalisationEssai> perso(NewObject<TPersonnalisationEssai>());
    e.C->SetPersonnalisationCalendrier(perso.Get());
    EXPECT_EQ(perso->Calendrier, static_cast<IGestionCalendrier*>(e.C));
    EXPECT_EQ(e.C->FacteurLargeur(), 2.0);
    e.C->InterdireDate(EncodeDate(2024, 3, 14));
    e.C->SetDate(EncodeDate(2024, 3, 12));
    // the six weeks shown, and the default style of a marked date
    EXPECT_EQ(perso->Premiere, EncodeDate(2024, 2, 26));
    EXPECT_EQ(perso->Derniere, EncodeDate(2024, 2, 26) + 41);
    EXPECT_EQ(perso->Defaut.FontCouleur, HtmlColor(0x6B6E77));
    EXPECT_EQ(perso->Defaut.CouleurBordure, HtmlColor(0xC5C5C5));
    EXPECT_EQ(perso->Defaut.LargeurBordure, 1);

    const QList<TCellule> c = Cellules(e.C->TableJours());
    const auto cellule = [&](int32_t AMois, int32_t AJour) {
        for (const TCellule& x : c)
            if (x.Id == NumeroJour(EncodeDate(2024, AMois, AJour))) return x;
        return TCellule();
    };
    const QString cadreGris = QStringLiteral("border: 1px #E2E2E2 solid;");   // every day framed
    // chosen
    const TCellule choisi = cellule(3, 12);
    EXPECT_TRUE(choisi.Style.startsWith(QStringLiteral("color: %1;background-color: %2;")
                                            .arg(CouleurVersHTML(clHighlightText), CouleurVersHTML(clHighlight))))
        << choisi.Style.toStdString();
    EXPECT_TRUE(choisi.Contenu.contains(QStringLiteral("background-color:") + CouleurVersHTML(clHighlight)));
    // forbidden: grey text, not marked
    EXPECT_TRUE(cellule(3, 14).Style.startsWith(GrisInterdit + cadreGris)) << cellule(3, 14).Style.toStdString();
    // marked, in the month and outside it (italic added)
    const TCellule marque = cellule(3, 5);
    EXPECT_EQ(marque.Bordure, 2);
    EXPECT_EQ(marque.Style, QStringLiteral("color: #112233;border: 1px #445566 solid; font-weight:bold;"));
    EXPECT_EQ(cellule(4, 2).Style, QStringLiteral("color: #112233;border: 1px #445566 solid; font-weight:bold; font-style:italic;"));
    // today (20 March 2024 on the test clock): framed in dark grey
    EXPECT_EQ(cellule(3, 20).Style,
              QStringLiteral("border: 1px #6B6E77 solid; text-decoration:none; font-weight: normal; font-style: normal;"));
    EXPECT_EQ(cellule(3, 21).Style, cadreGris + QStringLiteral(" text-decoration:none; font-weight: normal; font-style: normal;"));
    EXPECT_EQ(cellule(3, 21).Contenu, QStringLiteral("<div style=\"margin: 1px;\">21</div>"));
}

TEST(VWCalendar, BoundsForbiddenWeekdaysAndClicks)
{
    TCalendrierEssai e(EncodeDate(2024, 3, 10));
    EXPECT_EQ(e.C->HauteurEntete(), 30);
    EXPECT_EQ(e.C->Zone()->geometry().top(), 30);
    EXPECT_EQ(e.C->FacteurLargeur(), 1.5);
    EXPECT_EQ(e.C->ListeMois()->count(), 12);
    EXPECT_EQ(e.C->ListeMois()->itemText(2), QStringLiteral("mars"));

    e.C->SetDateMin(EncodeDate(2024, 3, 15));
    e.C->SetDate(EncodeDate(2024, 3, 1));
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(e.C->ListeMois()->count(), 10);   // March to December of the lowest date's year
    for (const TCellule& c : Cellules(e.C->TableJours()))
        if (c.Id < NumeroJour(EncodeDate(2024, 3, 15))) {
            EXPECT_TRUE(c.Style.startsWith(GrisInterdit)) << c.Jour;
        }
    int32_t clics = 0;
    struct TCompteur
    {
        int32_t* N;
        void Clic(QObject*) { ++*N; }
    } compteur{&clics};
    e.C->OnNumberClick = TNotifyEvent::De<&TCompteur::Clic>(&compteur);
    // a greyed day does nothing
    QTest::mouseClick(e.C->Zone(), Qt::LeftButton, {}, e.CentreJour(EncodeDate(2024, 3, 14)));
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(clics, 0);
    // an allowed day of the next month, shown in the last rows: chosen, the month list follows
    QTest::mouseClick(e.C->Zone(), Qt::LeftButton, {}, e.CentreJour(EncodeDate(2024, 4, 3)));
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 4, 3));
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(e.C->ListeMois()->currentText(), QStringLiteral("avril"));

    // a forbidden weekday: its name and all its days grey
    e.C->InterdireJour(0);
    const QString html = e.C->TableJours();
    const QStringList entete = Entete(html);
    ASSERT_EQ(entete.size(), 7);
    EXPECT_EQ(entete[6], QStringLiteral("dim.|color: %1;").arg(int32_t(HtmlColor(0xE2E2E2))));
    EXPECT_EQ(entete[0], QStringLiteral("lun.|color: black;"));
    const QList<TCellule> c = Cellules(html);
    for (int32_t ligne = 0; ligne < 6; ++ligne) EXPECT_TRUE(c[ligne * 7 + 6].Style.startsWith(GrisInterdit));
    e.C->InterdireJour(7);   // ignored
    {
        // the dark mode: the light grey would read as an allowed day on black, the names as black
        // on black; a dim grey and white there
        const ModeAffichage sombre(true);
        const QString htmlSombre = e.C->TableJours();
        const QStringList enteteSombre = Entete(htmlSombre);
        ASSERT_EQ(enteteSombre.size(), 7);
        EXPECT_EQ(enteteSombre[6], QStringLiteral("dim.|color: %1;").arg(int32_t(HtmlColor(0x4B4B4B))));
        EXPECT_EQ(enteteSombre[0], QStringLiteral("lun.|color: white;"));
        const QList<TCellule> cs = Cellules(htmlSombre);
        for (int32_t ligne = 0; ligne < 6; ++ligne)
            EXPECT_TRUE(cs[ligne * 7 + 6].Style.startsWith(QStringLiteral("color: #4B4B4B;"))) << ligne;
    }

    // the year spin: 1760 changes nothing, 2025 moves the date by a year
    e.C->SetDateMin(0);
    e.C->SpinAnnee()->SetValue(1760);
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 4, 3));
    e.C->SpinAnnee()->SetValue(2025);
    EXPECT_EQ(e.C->Date(), EncodeDate(2025, 4, 3));
    // choosing a month in the list moves the date to it
    e.C->ListeMois()->setCurrentIndex(0);
    EXPECT_EQ(e.C->Date(), EncodeDate(2025, 1, 3));
}

TEST(VWCalendar, MonthsBetweenTheBoundsHideTheYear)
{
    TCalendrierEssai e(EncodeDate(2024, 3, 10), false);
    e.C->SetDateMin(EncodeDate(2023, 11, 20));
    e.C->SetDateMax(EncodeDate(2024, 2, 5));
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 2, 5));
    e.C->SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
    e.Fenetre.show();
    TraiterEvenements();
    EXPECT_FALSE(e.C->SpinAnnee()->isVisible());
    const int32_t w = e.C->width();
    EXPECT_EQ(e.C->ListeMois()->width(), int32_t(std::trunc(0.8 * w)));
    EXPECT_EQ(e.C->ListeMois()->x(), (w - int32_t(std::trunc(0.8 * w))) / 2);
    ASSERT_EQ(e.C->ListeMois()->count(), 4);
    EXPECT_EQ(e.C->ListeMois()->itemText(0), QStringLiteral("novembre 2023"));
    EXPECT_EQ(e.C->ListeMois()->itemText(3), QStringLiteral("février 2024"));
    EXPECT_EQ(e.C->ListeMois()->currentIndex(), 3);

    // the range given at once (the date edit's way)
    e.C->SetPlageDates(EncodeDate(2024, 6, 30) + 0.7, EncodeDate(2024, 1, 1) + 0.2, EncodeDate(2025, 1, 1));
    EXPECT_EQ(e.C->DateMin(), EncodeDate(2024, 1, 1));
    EXPECT_EQ(e.C->DateMax(), EncodeDate(2024, 6, 30));
    EXPECT_EQ(e.C->Date(), EncodeDate(2024, 6, 30));

    // forbidden periods: the answer of the last day added, none when the last is before the first
    EXPECT_TRUE(e.C->InterdirePeriode(EncodeDate(2024, 2, 1) + 0.5, EncodeDate(2024, 2, 3)));
    EXPECT_EQ(e.C->DatesInterdites().Count(), 3);   // from the 1st's day while not after the 3rd
    EXPECT_FALSE(e.C->InterdirePeriode(EncodeDate(2024, 2, 3), EncodeDate(2024, 2, 1)));
    EXPECT_FALSE(e.C->InterdireDate(EncodeDate(2024, 2, 1) + 0.9));
}
