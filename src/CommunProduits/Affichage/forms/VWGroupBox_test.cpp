/*
 * Checks the group boxes on widgets that are never shown: the client rectangle and the heights
 * fitted to it, the passing down of the enabled state, and the check box that stands for a
 * caption. Expected sizes that involve text are computed from the font's metrics, so they follow
 * whatever font is in use. A small journal counts notifications, and a helper reads a control's
 * own enabled state.
 */
#include "CommunProduits/Affichage/forms/VWGroupBox.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// Keeps the number of calls and the last sender, so a test can check both how often a handler ran
// and for whom.
struct JournalGroupe
{
    int Nb = 0;
    QObject* Dernier = nullptr;
    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
    }
};

// isEnabled() would also be false for a child of a disabled parent; this attribute tells whether
// the control itself was disabled.
bool ActifPropreGroupe(const QWidget* AControle)
{
    return !AControle->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

TEST(VWGroupBox, UntitledBoxKeepsNoCaptionBand)
{
    QWidget parent;
    auto* titre = new TVWGroupBox(&parent);
    titre->SetCaption(QStringLiteral("Options"));
    auto* sans = new TVWGroupBox(&parent);
    titre->setGeometry(0, 0, 200, 100);
    sans->setGeometry(0, 0, 200, 100);
    const int32_t hauteurTexte = QFontMetrics(sans->font()).height();
    EXPECT_EQ(titre->GetClientRectAtypique().Top - sans->GetClientRectAtypique().Top, hauteurTexte);
    // the children are placed in that rectangle
    EXPECT_EQ(sans->contentsRect().top(), sans->GetClientRectAtypique().Top);

    titre->AjusterHauteur(40);
    // With 2 of frame and 5 of padding on each side, the untitled box becomes 40 + 14 = 54 high,
    // the titled one higher by the text height.
    sans->AjusterHauteur(40);
    EXPECT_EQ(titre->GetClientRectAtypique().Height(), 40);
    EXPECT_EQ(sans->GetClientRectAtypique().Height(), 40);
    EXPECT_EQ(titre->height() - sans->height(), hauteurTexte);

    // fitted to its content: two controls placed in its client area, the lower one ending 60
    // pixels under the client's top
    const TRect client = titre->GetClientRectAtypique();
    (new QWidget(titre))->setGeometry(client.Left, client.Top, 50, 30);
    (new QWidget(titre))->setGeometry(client.Left, client.Top + 40, 50, 20);
    titre->AjusterHauteurAuContenu();
    EXPECT_EQ(titre->GetClientRectAtypique().Height(), 60);

    // The height is imposed for these alignments: the 40 set above must survive a request for 80.
    for (const TAlign a : {TAlign::alClient, TAlign::alLeft, TAlign::alRight}) {
        DefinirAlignement(sans, a);
        sans->AjusterHauteur(80);
        EXPECT_EQ(sans->GetClientRectAtypique().Height(), 40) << int(a);
    }
}

TEST(VWGroupBox, EnabledStateGoesDownToTheContentUnlessTurnedOff)
{
    for (const bool gere : {true, false}) {
        QWidget haut;
        auto* boite = new TVWGroupBox(&haut);
        auto* enfant = new QWidget(boite);
        auto* petitEnfant = new QWidget(enfant);
        auto* panneau = new TVWSkinPanel(boite);
        auto* dansPanneau = new QWidget(panneau);
        JournalGroupe journal;
        boite->SetGestionActivation(gere);
        boite->SetSurActivation(Methode<&JournalGroupe::Noter>(&journal));

        boite->setEnabled(false);
        EXPECT_FALSE(ActifPropreGroupe(boite));
        // With management on, child, grandchild and panel are each written to; with it off they
        // are disabled only through the parent and keep their own state.
        EXPECT_EQ(ActifPropreGroupe(enfant), !gere) << gere;
        EXPECT_EQ(ActifPropreGroupe(petitEnfant), !gere) << gere;
        EXPECT_EQ(ActifPropreGroupe(panneau), !gere) << gere;
        // a skinned panel passes the state on by itself (it does not manage it here)
        EXPECT_TRUE(ActifPropreGroupe(dansPanneau)) << gere;
        boite->setEnabled(true);
        EXPECT_TRUE(ActifPropreGroupe(enfant));
        EXPECT_TRUE(ActifPropreGroupe(panneau));
        // Two changes of state, one call expected; with management off, event() does not reach the
        // transmitter.
        EXPECT_EQ(journal.Nb, gere ? 1 : 0) << gere;
        if (gere) {
            EXPECT_EQ(journal.Dernier, boite);
        }
    }
}

TEST(VWCheckBoxGroupBox, CaptionCheckBoxClicksAndTag)
{
    QWidget haut;
    auto* boite = new TVWCheckBoxGroupBox(&haut);
    boite->setGeometry(0, 0, 300, 120);
    const QString texte = QStringLiteral("Envoyer les notifications par e-mail aux administrateurs");
    boite->SetCaption(texte);
    EXPECT_EQ(boite->Caption(), texte);
    EXPECT_EQ(boite->CheckBox()->Caption(), texte);
    const int32_t blanc = QFontMetrics(boite->font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_EQ(boite->title(), QString(boite->CheckBox()->width() / blanc, QLatin1Char(' ')));
    EXPECT_EQ(boite->CheckBox()->pos(), QPoint(0, 0));

    JournalGroupe journal;
    boite->SetOnCBClick(Methode<&JournalGroupe::Noter>(&journal));
    // The silent write comes first, so the count is still 0 when SetCBChecked(false) makes a real
    // change and fires once.
    boite->SetCBCheckedSansClick(true);
    EXPECT_TRUE(boite->CBChecked());
    EXPECT_EQ(journal.Nb, 0);
    boite->SetCBChecked(false);
    EXPECT_FALSE(boite->CBChecked());
    EXPECT_EQ(journal.Nb, 1);
    boite->SetCBAllowGrayed(true);
    boite->SetCBState(TCheckBoxState::cbGrayed);
    EXPECT_EQ(boite->CBState(), TCheckBoxState::cbGrayed);

    boite->SetTag(7);
    EXPECT_EQ(boite->Tag(), 7);
    EXPECT_EQ(boite->TagCheckBox(), 7);

    // the check box is a child like any other
    boite->setEnabled(false);
    // Management is on by default, so the transmitter reaches the check box too.
    EXPECT_FALSE(ActifPropreGroupe(boite->CheckBox()));
}
