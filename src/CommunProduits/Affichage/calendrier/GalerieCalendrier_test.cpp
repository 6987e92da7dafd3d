// The gallery pages of the calendar and the date edit, light and dark, written as PNG beside the
// tests for review.
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/calendrier/CalendrierEssai_test.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "core/ObjetInterfacable.h"
#include "testing/CheminsEssai.h"
#include "testing/ModeAffichage.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TPersonnalisationGalerie : public TAvecInterfaces<TObjetInterfacable, IPersonnalisationCalendrier>
{
    VW_CLASS(TPersonnalisationGalerie, TObjetInterfacable)
public:
    TPersonnalisationGalerie() : inherited(true) {}
    void Initialiser(IGestionCalendrier*) override {}
    void MarquerDates(TDateTime, TDateTime, TypeDatesMarquees& ADates, const TypeStyleDateMarquees& ADefaut) override
    {
        TypeStyleDateMarquees s = ADefaut;
        s.FontStyles = {TFontStyle::fsBold};
        s.FontCouleur = HtmlColor(0xC0392B);
        s.CouleurBordure = HtmlColor(0xC0392B);
        s.LargeurBordure = 2;
        for (const int32_t j : {5, 8, 28}) ADates.insert(OutilsDates::NumeroJour(OutilsDates::EncodeDate(2024, 3, j)), s);
        ADates.insert(OutilsDates::NumeroJour(OutilsDates::EncodeDate(2024, 4, 2)), ADefaut);
    }
    void GetParametres(double&, bool&, bool&) override {}
};

void Grille(TCanvas& C, QWidget& AWidget, int32_t AX, int32_t AY)
{
    C.Draw(AX, AY, TGraphic(AWidget.grab().toImage()));
}

QImage PageCalendrier(bool ASombre)
{
    ModeAffichage mode(ASombre);
    TEnvironnementCalendrier env;
    QImage page(1120, 300, QImage::Format_ARGB32);
    page.fill(VersQColor(CouleurFond()));
    TPainterCanvas c(&page);
    InitPoliceStandard(&c.Font);

    // forbidden Sundays and 25 to 27 March, marked dates, today (the 20th) framed, the 12th chosen
    QWidget f1;
    auto* cal = new TVWMonthCalendar(&f1);
    cal->SetTodayDefault(false);
    RefPtr<TPersonnalisationGalerie> perso(NewObject<TPersonnalisationGalerie>());
    cal->SetPersonnalisationCalendrier(perso.Get());
    cal->InterdireJour(0);
    cal->InterdirePeriode(OutilsDates::EncodeDate(2024, 3, 25), OutilsDates::EncodeDate(2024, 3, 27));
    cal->SetDate(OutilsDates::EncodeDate(2024, 3, 12));
    f1.show();
    TraiterEvenements();
    f1.resize(cal->size());
    TitreGalerie(c, 10, 8, QStringLiteral("Calendrier"));
    Grille(c, *cal, 10, 30);

    // the months between two bounds, without the year
    QWidget f2;
    auto* borne = new TVWMonthCalendar(&f2);
    borne->SetTodayDefault(false);
    borne->SetDateMin(OutilsDates::EncodeDate(2023, 11, 15));
    borne->SetDateMax(OutilsDates::EncodeDate(2024, 2, 10));
    borne->SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
    borne->SetDate(OutilsDates::EncodeDate(2023, 11, 20));
    f2.show();
    TraiterEvenements();
    TitreGalerie(c, 10 + cal->width() + 20, 8, QStringLiteral("Entre deux bornes"));
    Grille(c, *borne, 10 + cal->width() + 20, 30);

    // the date edit with its calendar open, and another with its refusal tip
    const int32_t x = 10 + 2 * (cal->width() + 20);
    QWidget f3;
    f3.resize(260, 60);
    auto* edit = new TVWEditDateCalendar(&f3);
    edit->setGeometry(0, 0, 120, 20);
    f3.show();
    edit->SetDate(OutilsDates::EncodeDate(2024, 3, 12));
    TraiterEvenements();
    TitreGalerie(c, x, 8, QStringLiteral("Date, calendrier ouvert"));
    Grille(c, *edit, x, 30);
    edit->DeroulerCalendrier();
    TraiterEvenements();
    if (TVWPopupMonthCalendar* p = edit->Calendrier()) Grille(c, *p, x, 50);
    edit->CloseUp(false);
    TraiterEvenements();

    const int32_t x4 = x + cal->width() + 20;
    QWidget f4;
    f4.resize(130, 30);
    auto* refus = new TVWEditDateCalendar(&f4);
    refus->setGeometry(0, 0, 120, 20);
    f4.show();
    f4.activateWindow();
    (void)QTest::qWaitForWindowActive(&f4, 2000);
    refus->SetDate(OutilsDates::EncodeDate(2024, 3, 12));
    refus->setFocus();
    refus->setText(QStringLiteral("31/02/2024"));
    TraiterEvenements();
    TitreGalerie(c, x4, 8, QStringLiteral("Date refusée"));
    Grille(c, *refus, x4, 30);
    if (TInfoTipWindow* tip = refus->FenetreInfo()) Grille(c, *tip, x4, 54);
    return page;
}

void Ecrire(const QImage& AImage, const QString& ANom)
{
    const QString chemin = QDir(CheminEssai(".")).filePath(ANom);
    ASSERT_TRUE(AImage.save(chemin)) << chemin.toStdString();
    QSet<QRgb> couleurs;
    for (int y = 0; y < AImage.height(); y += 2)
        for (int x = 0; x < AImage.width(); x += 2) couleurs.insert(AImage.pixel(x, y));
    EXPECT_GT(couleurs.size(), 20) << ANom.toStdString();
}

} // namespace

TEST(Gallery, WritesMonthCalendarsAndDateEdits)
{
    for (const bool sombre : {false, true})
        Ecrire(PageCalendrier(sombre),
               QStringLiteral("galerie_calendrier_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")));
}
