// The message panel offscreen: its height rule (minimum, scroll bar past the maximum), the
// choices at the bottom or under the text, the combo beside or under its label, the one checked
// radio button of a mixed list, the process-wide state of its check boxes, and its date entry in
// a real message box: a wrong date refused with the edit's message, a date of the calendar kept.
#include "console/users/PanelOKTMessage.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/calendrier/CalendrierEssai_test.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace OutilsDates;

namespace {

using TPanel = std::unique_ptr<TFichePanelOKTMessage, FreeObjectDeleter>;

TPanel NouveauPanel()
{
    return TPanel(NewObject<TFichePanelOKTMessage>(nullptr));
}

int32_t Bas(const QWidget* W)
{
    return W->y() + W->height();
}

TypeListeTexteEventCheckedPourCheckBox Choix(std::initializer_list<const char*> ATextes)
{
    TypeListeTexteEventCheckedPourCheckBox l;
    size_t i = 0;
    for (const char* t : ATextes) l[i++].Texte = QString::fromUtf8(t);
    return l;
}

const QString TexteLong = QStringLiteral(
    "La duplication copie la base du planning, ses paramètres de publication et ses sauvegardes ; elle peut prendre "
    "plusieurs minutes sur une base volumineuse. Les utilisateurs connectés au planning d'origine ne sont pas "
    "déconnectés. Les affectations des utilisateurs aux profils ne sont reprises que sur demande. ");

} // namespace

// Neither title, text nor choice: the minimum height, never under the 24 of the bottom margin,
// in the resize-driven layout and in the immediate one alike.
TEST(PanelOKTMessage, AnEmptyPanelTakesItsMinimumHeight)
{
    TEnvironnementFichesEssai env;
    struct Cas
    {
        int32_t Minimum;
        int32_t Attendu;
    };
    for (const Cas c : {Cas{0, 24}, Cas{10, 24}, Cas{24, 24}, Cas{60, 60}}) {
        TPanel p = NouveauPanel();
        p->CreerPanelOKTMessageAvecCheckBox({}, {}, false, 300, c.Minimum, 400, false, false, 0, {});
        EXPECT_EQ(p->height(), c.Attendu) << c.Minimum;
        EXPECT_EQ(p->width(), 300);
        EXPECT_EQ(p->PanelTexteEtScrollBar->height(), 0);
        EXPECT_FALSE(p->ScrollBarPanel->isVisibleTo(p.get()));

        TPanel q = NouveauPanel();
        q->CreerPanelOKTMessageAvecCheckBoxEtComboBox({}, {}, 300, c.Minimum, 400, false, false, false, false, 0, {}, {},
                                                      -1, {}, {});
        EXPECT_EQ(q->height(), c.Attendu) << c.Minimum;
    }
}

// With the bottom flag the choices end at the panel's bottom, 5 pixels from the left, whatever
// the text; without it they follow the text, 30 pixels in. A text taller than the maximum gets
// the scroll bar, which moves the text.
TEST(PanelOKTMessage, ChoicesAtTheBottomOrUnderTheText)
{
    TEnvironnementFichesEssai env;
    struct Cas
    {
        const char* Nom;
        QString Texte;
        bool EnBas;
        int32_t Minimum;
        bool Barre;
    };
    const Cas cas[] = {
        {"short text, tall minimum, at the bottom", QStringLiteral("Confirmez-vous ?"), true, 300, false},
        {"short text, tall minimum, under the text", QStringLiteral("Confirmez-vous ?"), false, 300, false},
        {"text past the maximum, at the bottom", TexteLong.repeated(4), true, 50, true},
        {"text past the maximum, under the text", TexteLong.repeated(4), false, 50, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TPanel p = NouveauPanel();
        p->CreerPanelOKTMessageAvecCheckBox(QStringLiteral("Duplication"), c.Texte, false, 418, c.Minimum, 250, c.EnBas,
                                            false, 2, Choix({"Récupérer les utilisateurs", "Récupérer les sauvegardes"}));
        QWidget* choix = p->PanelCheckBoxEtRadioBouton;
        ASSERT_GT(choix->height(), 0);
        EXPECT_EQ(choix->x(), c.EnBas ? 5 : 30);
        if (c.EnBas) EXPECT_EQ(Bas(choix), p->height());
        else EXPECT_EQ(choix->y(), Bas(p->PanelTexteEtScrollBar));
        EXPECT_EQ(p->ScrollBarPanel->isVisibleTo(p.get()), c.Barre);
        if (!c.Barre) continue;
        EXPECT_EQ(p->height(), 250);
        EXPECT_LE(Bas(choix), p->height());
        // the text lies beside the bar, never under it
        EXPECT_LE(p->PanelTexte->width() + p->ScrollBarPanel->width(), p->width());
        EXPECT_EQ(p->ScrollBarPanel->maximum(), p->PanelTexte->height() - p->PanelTexteEtScrollBar->height());
        p->ScrollBarPanel->setValue(40);
        EXPECT_EQ(p->PanelTexte->y(), -40);
    }
}

// The resize-driven panel lays itself out again when its width changes: a narrower panel wraps
// its text on more lines and grows.
TEST(PanelOKTMessage, ANarrowerPanelWrapsItsTextAgain)
{
    TEnvironnementFichesEssai env;
    TPanel p = NouveauPanel();
    p->CreerPanelOKTMessageAvecCheckBox(QStringLiteral("Titre"), TexteLong, true, 500, 20, 2000, false, false, 1,
                                        Choix({"Une case"}));
    EXPECT_TRUE(p->RedimensionnementActif());
    p->show();
    const int32_t avant = p->height();
    EXPECT_GE(p->TexteMessage->height(), p->TexteMessage->CalculerTaille(470, true).Height());
    p->resize(250, p->height());
    EXPECT_GT(p->height(), avant);
    EXPECT_EQ(p->TexteMessage->width(), 250 - 30);
    EXPECT_EQ(p->PanelCheckBoxEtRadioBouton->y(), Bas(p->PanelTexteEtScrollBar));
    EXPECT_TRUE(p->Titre->Font().Style.Contient(TFontStyle::fsBold));
}

// The combo goes beside its label when there is room, else under it at the left.
TEST(PanelOKTMessage, AComboLabelWiderThanTheRoomPutsTheComboUnderIt)
{
    TEnvironnementFichesEssai env;
    const QStringList textes{QStringLiteral("Lundi"), QStringLiteral("Mardi")};
    struct Cas
    {
        const char* Nom;
        QString Libelle;
        bool Dessous;
    };
    const Cas cas[] = {
        {"short label", QStringLiteral("Jour :"), false},
        {"label wider than the room",
         QStringLiteral("Choisissez le jour de la semaine à partir duquel les nouvelles affectations s'appliquent :"), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TPanel p = NouveauPanel();
        p->CreerPanelOKTMessageAvecCheckBoxEtComboBox(QStringLiteral("Titre"), QStringLiteral("Un texte."), 360, 20, 600,
                                                      false, true, false, false, 0, {}, textes, 1, c.Libelle, {});
        TVWComboBox* combo = p->ComboBox();
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->currentIndex(), 1);
        const QWidget* label = p->LabelComboBox;
        if (c.Dessous) {
            EXPECT_EQ(combo->x(), 0);
            EXPECT_EQ(combo->y(), Bas(label) + 4);
        } else {
            EXPECT_EQ(combo->y(), 4);
            EXPECT_EQ(combo->x(), label->x() + label->width() + 4);
        }
        // capped at the widest text + 50
        EXPECT_LE(combo->width(), QFontMetrics(combo->font()).horizontalAdvance(QStringLiteral("Lundi")) + 50);
        // the combo panel on top, the text under it
        EXPECT_EQ(p->PanelComboBox->y(), 0);
        EXPECT_EQ(p->PanelTexteEtScrollBar->y(), Bas(p->PanelComboBox));
        EXPECT_LE(Bas(label), p->PanelComboBox->height());
    }
}

// A mixed list: radio buttons first, then the check boxes of the given positions under them;
// of two radio choices marked Checked only the later one ends checked.
TEST(PanelOKTMessage, AMixedListChecksOnlyTheLaterRadioChoice)
{
    TEnvironnementFichesEssai env;
    TypeListeTexteEventCheckedPourCheckBox choix = Choix({"Tous", "Les enseignants", "Avertir", "Les personnels"});
    choix[0].Checked = true;
    choix[3].Checked = true;
    choix[2].Checked = true;
    TPanel p = NouveauPanel();
    p->CreerPanelOKTMessageAvecRadioButtonEtCheckBox(QStringLiteral("Sélection"), QStringLiteral("Appliquer à :"), false,
                                                     400, 20, 600, false, true, 4, choix, {3});
    ASSERT_TRUE(p->RadioBouton(1) && p->RadioBouton(2) && p->RadioBouton(4));
    EXPECT_FALSE(p->RadioBouton(3));
    ASSERT_TRUE(p->CheckBox(3));
    EXPECT_FALSE(p->RadioBouton(1)->Checked());
    EXPECT_FALSE(p->RadioBouton(2)->Checked());
    EXPECT_TRUE(p->RadioBouton(4)->Checked());
    EXPECT_TRUE(p->CheckBox(3)->Checked());
    // the check box under the last radio button, indented
    EXPECT_GT(p->CheckBox(3)->y(), Bas(p->RadioBouton(4)));
    EXPECT_EQ(p->CheckBox(3)->x(), 16);
    EXPECT_EQ(p->CheckBox(3)->property("Tag").toInt(), 3);
    EXPECT_EQ(p->PanelCheckBoxEtRadioBouton->height(), Bas(p->CheckBox(3)) + 6);
}

// A check box whose Event is SurClicCasePanelMessage keeps its state at its position; other
// positions are ignored.
TEST(PanelOKTMessage, TheClickedBoxsStateIsKeptAtItsPosition)
{
    TEnvironnementFichesEssai env;
    TypeListeTexteEventCheckedPourCheckBox choix = Choix({"Un", "Deux"});
    for (auto& c : choix) c.Event = EvenementClicCasePanelMessage();
    choix[1].Checked = true;
    SetEtatCasePanelMessage(1, false);
    SetEtatCasePanelMessage(2, true);
    TPanel p = NouveauPanel();
    p->CreerPanelOKTMessageAvecCheckBox({}, QStringLiteral("Cases"), false, 300, 20, 400, false, false, 2, choix);
    p->show();
    QTest::mouseClick(p->CheckBox(2), Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(p->CheckBox(1), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(GetEtatCasePanelMessage(1));
    EXPECT_FALSE(GetEtatCasePanelMessage(2));
    SetEtatCasePanelMessage(11, true);
    SetEtatCasePanelMessage(0, true);
    EXPECT_FALSE(GetEtatCasePanelMessage(11));
    EXPECT_FALSE(GetEtatCasePanelMessage(0));
    SetEtatCasePanelMessage(1, false);
}

namespace {

struct TDateNotee
{
    TDateTime Date = -1;
    void Change(QObject* ASender) { Date = static_cast<TVWEditDateCalendar*>(ASender)->Date(); }
};

QPoint CentreJour(TVWPopupMonthCalendar* ACalendrier, TDateTime AJour)
{
    ACalendrier->Zone()->Repaint();
    for (THtmlContent* n : ACalendrier->Document()->FlatChildNodes()) {
        auto* b = dynamic_cast<THtmlBlock*>(n);
        if (b && b->BlockType() == TypeHtmlBlock::hbTd && b->Id() == QString::number(NumeroJour(AJour))) {
            const TRect r = b->ZoneRect();
            return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        }
    }
    return {-1, -1};
}

} // namespace

// The panel's date entry inside the message box: "31/02/2024" is refused with the date edit's
// own message and the box stays open; a day clicked in the drop-down calendar is the date the
// change handler and the entry give.
TEST(PanelOKTMessage, TheDateEntryRefusesAWrongDateAndKeepsTheCalendarsDay)
{
    TEnvironnementFichesEssai env;
    TEnvironnementCalendrier calendrier;
    EnregistrerGestionMessageSimpleSkin();
    TDateNotee notee;
    TypeListeTexteEventCheckedAvecDate choix;
    choix[0] = {QStringLiteral("Dès aujourd'hui"), {}, false, false, 0, 0, 0, {}};
    choix[1] = {QStringLiteral("À partir du"), {}, true, true, EncodeDate(2024, 3, 12), EncodeDate(2024, 1, 1),
                EncodeDate(2024, 12, 31), TNotifyEvent::De<&TDateNotee::Change>(&notee)};
    TPanel p = NouveauPanel();
    p->CreerPanelOKTMessageAvecCheckBoxEtComboDateAssocie(QStringLiteral("Affectation"),
                                                          QStringLiteral("Quand l'affectation s'applique-t-elle ?"), 380,
                                                          20, 600, true, false, 0, 2, choix);
    ASSERT_FALSE(p->EditDate(1));
    TVWEditDateCalendar* date = p->EditDate(2);
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Date(), EncodeDate(2024, 3, 12));
    EXPECT_EQ(date->x(), 26);
    EXPECT_EQ(date->y(), Bas(p->RadioBouton(2)));
    EXPECT_TRUE(p->RadioBouton(2)->Checked());

    bool ouverte = false;
    QString refus;
    QuandDialogueVisible([&](TVWCustomBoiteDeDialogue* d) {
        date->setFocus();
        date->setText(QStringLiteral("31/02/2024"));
        TraiterEvenements();
        refus = date->TexteInfo();
        ouverte = d->isVisible();
        date->DeroulerCalendrier();
        TraiterEvenements();
        TVWPopupMonthCalendar* c = date->Calendrier();
        if (c) QTest::mouseClick(c->Zone(), Qt::LeftButton, {}, CentreJour(c, EncodeDate(2024, 3, 21)));
        TraiterEvenements();
        QTest::mouseClick(d->Bouton(TVWBDBouton::VWBYes), Qt::LeftButton);
    });
    EXPECT_EQ(MessageSimple(true, {}, {}, GenreMessageConfirmation, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, p.get(), false,
                            true, 0, 0),
              mrYes);
    EXPECT_EQ(refus, QStringLiteral("Ce format de date n'est pas valide"));
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(notee.Date, EncodeDate(2024, 3, 21));
    EXPECT_EQ(date->Date(), EncodeDate(2024, 3, 21));
    RetirerGestionMessageSimpleSkin();
}
