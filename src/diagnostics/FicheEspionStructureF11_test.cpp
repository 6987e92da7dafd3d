// The control-structure spy on a test form holding a frame with panels, buttons and a hidden
// panel: the tree it builds, its marks and hints, the selection commands, the overlay choice,
// the section boxes, the efficiency table, the export, the colour choice and the settings kept
// from one opening to the next.
#include "diagnostics/FicheEspionStructureF11.h"

#include "diagnostics/RessourcesProcessus.h"
#include "diagnostics/WCtrlFrameRect.h"
#include "CommunProduits/Affichage/dialogues/VWColorDialog.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "core/DictionnaireExtensions.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

class TMessagesNotes : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesNotes, TObjetInterfacable)
public:
    TMessagesNotes() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        Messages.append(ATitre + " : " + AMessage);
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages.append(ATitre + " : " + AMessage);
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

// The boxes the spy shows, noted for the test's duration.
struct TMessagesEssai
{
    RefPtr<TMessagesNotes> Notes{NewObject<TMessagesNotes>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Notes.Get())};
    TMessagesEssai() { TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get()); }
    ~TMessagesEssai() { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>()); }
};

template <typename W>
W* Nomme(W* AControle, const char* ANom)
{
    AControle->setObjectName(QString::fromLatin1(ANom));
    return AControle;
}

// FormeEssai > Cadre > (Panneau1 > Bouton1, Bouton2), (PanneauCache > Bouton3, hidden)
struct TFormeEssai
{
    QWidget Forme;
    QFrame* Cadre;
    QWidget* Panneau1;
    QPushButton* Bouton1;
    QPushButton* Bouton2;
    QWidget* PanneauCache;
    QPushButton* Bouton3;

    TFormeEssai()
    {
        Nomme(&Forme, "FormeEssai");
        Forme.setGeometry(60, 60, 500, 360);
        Cadre = Nomme(new QFrame(&Forme), "Cadre");
        Cadre->setGeometry(10, 10, 420, 320);
        Panneau1 = Nomme(new QWidget(Cadre), "Panneau1");
        Panneau1->setGeometry(10, 10, 400, 100);
        Bouton1 = Nomme(new QPushButton(QStringLiteral("Un"), Panneau1), "Bouton1");
        Bouton1->setGeometry(10, 10, 100, 30);
        Bouton2 = Nomme(new QPushButton(QStringLiteral("Deux"), Panneau1), "Bouton2");
        Bouton2->setGeometry(120, 10, 100, 30);
        PanneauCache = Nomme(new QWidget(Cadre), "PanneauCache");
        PanneauCache->setGeometry(10, 120, 400, 100);
        Bouton3 = Nomme(new QPushButton(QStringLiteral("Trois"), PanneauCache), "Bouton3");
        PanneauCache->hide();
        Forme.show();
        QApplication::setActiveWindow(&Forme);
        Bouton2->setFocus();
        QApplication::processEvents();
    }
};

// The spy opened over a control, without its modal loop; the tree is built once it shows.
struct TEspionEssai
{
    TypeParametresF11 Params;
    std::unique_ptr<TInstanciateurEspionStructureF11> Instanciateur;
    TFicheEspionStructureF11* Fiche = nullptr;
    std::unique_ptr<TWCtrlFrameRect> Overlay{new TWCtrlFrameRect()};

    explicit TEspionEssai(QWidget* ASous, const TypeParametresF11* AParams = nullptr)
    {
        InitialiserParametresF11(Params);
        if (AParams) Params = *AParams;
        Instanciateur.reset(new TInstanciateurEspionStructureF11(Params, ASous->mapToGlobal(ASous->rect().center())));
        Fiche = CreerFiche<TFicheEspionStructureF11>(Instanciateur.get(), Instanciateur->CtrlCurseur(), Instanciateur->CtrlFocused());
        Overlay->SetArbre(Fiche->TVControls());
        Fiche->SetFrameRect(Overlay.get());
        Fiche->show();
        Attendre();
    }
    ~TEspionEssai() { delete Fiche; }
    static void Attendre()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    TVWTreeviewListe* Arbre() const { return Fiche->TVControls(); }
    uint32_t Noeud(const QWidget* AControle) const { return NoeudDeControle(Arbre(), AControle); }
    TypeTreeNode LireNoeud(const QWidget* AControle) const { return Arbre()->GetNoeud(Noeud(AControle)); }
    QWidget* Selection() const
    {
        QWidget* c = nullptr;
        Fiche->GetControleSelectionne(c);
        return c;
    }
};

} // namespace

// F11 over a control of the frame: the form is the tree's root, the control's node is selected;
// the focus button goes to the control that had the focus. No control under the cursor, nothing.
TEST(FicheEspionStructureF11, OuvertureSurLeControleSousLeCurseur)
{
    TFormeEssai f;
    TEspionEssai e(f.Bouton1);
    EXPECT_EQ(e.Instanciateur->CtrlCurseur(), f.Bouton1);
    EXPECT_EQ(e.Instanciateur->CtrlFocused(), f.Bouton2);
    EXPECT_EQ(e.Fiche->windowTitle(), QStringLiteral("Emplacement contrôle sous le curseur"));
    EXPECT_EQ(ControleDeNoeud(e.Arbre(), e.Arbre()->GetPremierNoeud()), &f.Forme) << "the top-most parent";
    EXPECT_EQ(e.Arbre()->GetNumeroPere(e.Arbre()->GetPremierNoeud()), 0u);
    EXPECT_EQ(e.Selection(), f.Bouton1);
    EXPECT_EQ(e.Fiche->EdName()->text(), QStringLiteral("Bouton1"));
    EXPECT_TRUE(e.Fiche->EdClassName()->text().startsWith(QStringLiteral("QPushButton > QAbstractButton > QWidget")));
    EXPECT_TRUE(e.Fiche->LblInfos()->text().startsWith(QStringLiteral(" RAM: "))) << e.Fiche->LblInfos()->text().toStdString();
    EXPECT_TRUE(e.Overlay->isVisible()) << "the overlay frames the selection";
    e.Fiche->BoutonFocus()->Click();
    EXPECT_EQ(e.Selection(), f.Bouton2);
    e.Fiche->BoutonCurseur()->Click();
    EXPECT_EQ(e.Selection(), f.Bouton1);

    // nowhere: no window under the point and none active
    QApplication::setActiveWindow(nullptr);
    f.Forme.hide();
    TypeParametresF11 p;
    TInstanciateurEspionStructureF11 rien(p, QPoint(-5000, -5000));
    EXPECT_EQ(rien.CtrlCurseur(), nullptr);
    rien.ShowInfos();
    EXPECT_EQ(rien.Fiche(), nullptr) << "nothing shown";
}

// Hidden controls: left out with the invisibles toggle up, shown in red with their prefix when down.
TEST(FicheEspionStructureF11, LesInvisibles)
{
    TFormeEssai f;
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    p.ShowInvisibles = false;
    TEspionEssai e(f.Bouton1, &p);
    EXPECT_EQ(e.Noeud(f.PanneauCache), 0u);
    EXPECT_EQ(e.Noeud(f.Bouton3), 0u) << "its children go with it";
    EXPECT_FALSE(e.Fiche->BoutonInvisibles()->Down());

    e.Fiche->BoutonInvisibles()->Click();
    TEspionEssai::Attendre();
    EXPECT_TRUE(e.Instanciateur->Params.ShowInvisibles);
    ASSERT_NE(e.Noeud(f.PanneauCache), 0u);
    ASSERT_NE(e.Noeud(f.Bouton3), 0u);
    for (const QWidget* c : {static_cast<QWidget*>(f.PanneauCache), static_cast<QWidget*>(f.Bouton3)}) {
        const TypeTreeNode n = e.LireNoeud(c);
        EXPECT_TRUE(n.Caption.startsWith(QStringLiteral("INVISIBLE - ") + c->objectName() + ": ")) << n.Caption.toStdString();
        EXPECT_EQ(n.FontColor, CouleurRouge(false));
    }
    EXPECT_EQ(e.Selection(), f.Bouton1) << "the selection survives the rebuild";
}

// A leaf keeps its caption and has no statistics in its hint; a node with descendants ends with
// their count, its level and its branch's deepest level, which its hint shows as a table.
TEST(FicheEspionStructureF11, CaptionsEtBullesDesNoeuds)
{
    TFormeEssai f;
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    p.ShowInvisibles = false;
    TEspionEssai e(f.Bouton1, &p);
    const TypeTreeNode feuille = e.LireNoeud(f.Bouton1);
    EXPECT_EQ(feuille.Caption, QStringLiteral("Bouton1: QPushButton"));
    EXPECT_TRUE(feuille.Numeros.isEmpty());
    EXPECT_EQ(e.Fiche->HintNoeud(e.Noeud(f.Bouton1)), QString());

    const TypeTreeNode panneau = e.LireNoeud(f.Panneau1);
    const int32_t niveau = panneau.Level;
    EXPECT_EQ(panneau.Caption, QStringLiteral("Panneau1: QWidget [ 2 - %1/%2 ]").arg(niveau).arg(niveau + 1));
    EXPECT_EQ(panneau.Numeros, (QList<uint32_t>{2, uint32_t(niveau), uint32_t(niveau + 1)}));
    const QString hint = e.Fiche->HintNoeud(e.Noeud(f.Panneau1));
    EXPECT_TRUE(hint.contains(QStringLiteral("<tr><td>Nombre de fils directs</td><td style=\"text-align: center;\"><b>2</td></tr>")))
        << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("Profondeur max de la branche</td><td style=\"text-align: center;\"><b>%1<").arg(niveau + 1)));
    EXPECT_TRUE(hint.startsWith(QString::fromUtf16(MarqueChaineHTML))) << "an HTML hint";
    EXPECT_TRUE(e.Fiche->BoutonProfondeur()->toolTip().endsWith(QStringLiteral("[%1]").arg(niveau + 1)));
    e.Fiche->SelectionnerPlusProfond();
    EXPECT_EQ(e.Arbre()->GetNoeud(e.Arbre()->GetNumeroNoeudSelectionne()).Level, niveau + 1);
}

// Anomalies: a form alone is none, and the button says so and clears the selection; a form whose
// only child fills its client area is one, and gets the advice in its hint.
TEST(FicheEspionStructureF11, Anomalies)
{
    TMessagesEssai messages;
    QWidget seule;
    seule.setObjectName("Seule");
    seule.setGeometry(50, 50, 200, 150);
    seule.show();
    QApplication::processEvents();
    {
        TEspionEssai e(&seule);
        const TypeTreeNode racine = e.LireNoeud(&seule);
        EXPECT_EQ(racine.LeftImageIndex, QList<int32_t>{0});
        EXPECT_EQ(racine.FontColor, CouleurVerte(false));
        e.Fiche->BoutonAnomalies()->Click();
        EXPECT_EQ(messages.Notes->Messages, QStringList{"Suggestions : Aucun conseil disponible dans cet arbre"});
        EXPECT_TRUE(e.Arbre()->GetNoeudsSelectionnes().isEmpty());
    }
    QWidget pleine;
    pleine.setGeometry(50, 50, 200, 150);
    auto* colonne = new QVBoxLayout(&pleine);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* fils = Nomme(new QWidget, "Remplissage");
    colonne->addWidget(fils);
    pleine.show();
    QApplication::processEvents();
    messages.Notes->Messages.clear();
    TEspionEssai e(fils);
    EXPECT_EQ(e.LireNoeud(&pleine).LeftImageIndex, (QList<int32_t>{0, 1}));
    e.Fiche->BoutonAnomalies()->Click();
    EXPECT_TRUE(messages.Notes->Messages.isEmpty());
    EXPECT_EQ(e.Arbre()->GetNoeudsSelectionnes(), QList<uint32_t>{e.Noeud(&pleine)});
    EXPECT_TRUE(e.Fiche->HintNoeud(e.Noeud(&pleine)).contains(QStringLiteral("ne contient que Remplissage")));
}

// "Sans surimpression" hides the overlay; another drawing shows it again at the next selection.
TEST(FicheEspionStructureF11, ChoixDeLaSurimpression)
{
    TFormeEssai f;
    TEspionEssai e(f.Bouton1);
    ASSERT_TRUE(e.Overlay->isVisible());
    e.Fiche->CBCtrlInfos()->setCurrentIndex(int(TypeDrawingType::dtNone));
    EXPECT_FALSE(e.Overlay->isVisible());
    EXPECT_EQ(e.Instanciateur->Params.DrawingType, TypeDrawingType::dtNone);
    e.Arbre()->SelectionnerNoeud(e.Noeud(f.Panneau1));
    EXPECT_FALSE(e.Overlay->isVisible());
    e.Fiche->CBCtrlInfos()->setCurrentIndex(int(TypeDrawingType::dtMargins));
    e.Arbre()->SelectionnerNoeud(e.Noeud(f.Bouton2));
    EXPECT_TRUE(e.Overlay->isVisible());
    EXPECT_EQ(e.Overlay->geometry(), QRect(f.Bouton2->mapToGlobal(QPoint(0, 0)), f.Bouton2->size()));
    EXPECT_EQ(e.Fiche->CBCtrlInfos()->itemText(3), QStringLiteral("Voir tous les ctrl identiques de la fiche/frame/scrollbox"));
}

// The settings chosen in one opening are those of the next; Alt held while clicking a section box
// leaves that box alone checked.
TEST(FicheEspionStructureF11, ReglagesGardesEtAlt)
{
    TFormeEssai f;
    TypeParametresF11 apres;
    {
        TEspionEssai e(f.Bouton1);
        QCheckBox* infos = e.Fiche->CaseInfosDebug(TypeDebugGenerique::dgInfos);
        ASSERT_TRUE(e.Fiche->CaseInfosDebug(TypeDebugGenerique::dgErreur)->isChecked());
        QTest::mouseClick(infos, Qt::LeftButton, Qt::AltModifier, infos->rect().center());
        // the click unchecked it; with Alt it is the one box left checked
        EXPECT_TRUE(infos->isChecked());
        for (const TypeDebugGenerique d : {TypeDebugGenerique::dgErreur, TypeDebugGenerique::dgRecommande,
                                           TypeDebugGenerique::dgInfosColonnes, TypeDebugGenerique::dgInfosMenu})
            EXPECT_FALSE(e.Fiche->CaseInfosDebug(d)->isChecked()) << NomValeur(d).toStdString();
        EXPECT_FALSE(e.Fiche->CBPictures()->isChecked());
        EXPECT_FALSE(e.Fiche->CBEfficiency()->isChecked());
        e.Fiche->CBCtrlInfos()->setCurrentIndex(int(TypeDrawingType::dtControl));
        e.Fiche->BoutonInvisibles()->Click();
        apres = e.Instanciateur->Params;
    }
    EXPECT_EQ(apres.CheckBoxDebugState, (std::array<bool, 5>{false, false, false, false, true}));
    EXPECT_FALSE(apres.ShowEfficiency || apres.ShowPictures || apres.ShowInvisibles);
    EXPECT_EQ(apres.DrawingType, TypeDrawingType::dtControl);

    TEspionEssai seconde(f.Bouton1, &apres);
    EXPECT_EQ(seconde.Fiche->CBCtrlInfos()->currentIndex(), int(TypeDrawingType::dtControl));
    EXPECT_TRUE(seconde.Fiche->CaseInfosDebug(TypeDebugGenerique::dgInfos)->isChecked());
    EXPECT_FALSE(seconde.Fiche->CaseInfosDebug(TypeDebugGenerique::dgErreur)->isChecked());
    EXPECT_FALSE(seconde.Fiche->CBPictures()->isChecked() || seconde.Fiche->CBEfficiency()->isChecked());
    EXPECT_FALSE(seconde.Fiche->BoutonInvisibles()->Down());
    EXPECT_EQ(seconde.Noeud(f.PanneauCache), 0u);
}

// The efficiency of a class: its visible share of its controls, on red under 30 per cent and on
// orange under 50; the table counts the descendants of the selection by class.
TEST(FicheEspionStructureF11, Efficience)
{
    struct TCas
    {
        int32_t Visibles, Invisibles;
        const char* Attendu;
    };
    const TCas cas[] = {
        {1, 3, "<span style=\"font-weight: bold; background-color: red; color: white;\">25%</span>"},
        {2, 3, "<span style=\"font-weight: bold; background-color: orange; color: white;\">40%</span>"},
        {1, 1, "50%"},
        {4, 0, "100%"},
        {0, 0, "."},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(TFicheEspionStructureF11::Efficience(c.Visibles, c.Invisibles), QString::fromUtf8(c.Attendu))
            << c.Visibles << "/" << c.Invisibles;

    QWidget forme;
    forme.setGeometry(50, 50, 300, 200);
    auto* panneau = Nomme(new QWidget(&forme), "Libelles");
    panneau->setGeometry(0, 0, 300, 200);
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QStringLiteral("l"), panneau);
        l->setGeometry(10, 10 + 30 * i, 50, 20);
        if (i > 0) l->hide();
    }
    forme.show();
    QApplication::processEvents();
    TEspionEssai e(panneau);
    const QString html = e.Fiche->HtmlDebug();
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td style=\"text-align: left;\">QLabel</td><td>1</td><td>3</td><td><span "
                                             "style=\"font-weight: bold; background-color: red; color: white;\">25%</span></td></tr>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<th>1</th><th>1</th><th>3</th>")));
}

// "Export Childs" on a node of level 2: the node without indentation, its grandchildren with 8
// spaces; nothing written when the dialog is cancelled.
TEST(FicheEspionStructureF11, ExportDesFils)
{
    TFormeEssai f;
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    p.ShowInvisibles = false;
    TEspionEssai e(f.Bouton1, &p);
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("fils.txt");
    e.Arbre()->SelectionnerNoeud(e.Noeud(f.Cadre));
    ASSERT_EQ(e.LireNoeud(f.Cadre).Level, 2);

    e.Fiche->ChoisirFichierExport = [] { return QString(); };
    e.Fiche->ExporterFils();
    EXPECT_FALSE(QFile::exists(fichier)) << "cancelled";

    e.Fiche->ChoisirFichierExport = [&] { return fichier; };
    e.Fiche->ExporterFils();
    QFile lu(fichier);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(lu.readAll()), e.LireNoeud(f.Cadre).Caption + "\n    " + e.LireNoeud(f.Panneau1).Caption +
                                                   "\n        Bouton1: QPushButton\n        Bouton2: QPushButton\n");
}

// The colour boxes open the colour dialog on the control's colour and give the chosen one to
// every selected control.
TEST(FicheEspionStructureF11, ChoixDesCouleurs)
{
    TFormeEssai f;
    TEspionEssai e(f.Bouton1);
    TColor proposee = clNone;
    e.Fiche->ExecuterDialogueCouleur = [&](TVWColorDialog& ADialogue) {
        proposee = ADialogue.Color;
        ADialogue.Color = RGB(200, 10, 20);
        return true;
    };
    e.Fiche->ChoisirCouleurFond();
    const QColor fond = f.Bouton1->palette().color(f.Bouton1->backgroundRole());
    EXPECT_EQ(fond, QColor(200, 10, 20));
    EXPECT_NE(proposee, clNone);
    e.Fiche->ExecuterDialogueCouleur = [&](TVWColorDialog& ADialogue) {
        ADialogue.Color = RGB(1, 2, 3);
        return false;
    };
    e.Fiche->ChoisirCouleurPolice();
    EXPECT_NE(f.Bouton1->palette().color(f.Bouton1->foregroundRole()), QColor(1, 2, 3)) << "cancelled";
}

// The status line's figures: the resident memory of a status text, nothing from a malformed one.
TEST(RessourcesProcessus, MemoireEtDescripteurs)
{
    struct TCas
    {
        const char* Texte;
        int64_t Attendu;
    };
    const TCas cas[] = {
        {"Name:\tx\nVmRSS:\t   2048 kB\nThreads: 1\n", 2048 * 1024},
        {"VmRSS: 12 MB\n", 0},
        {"VmRSS: -4 kB\n", 0},
        {"VmRSS: 99999999999999999999999 kB\n", 0},
        {"VmSize: 10 kB\n", 0},
        {"", 0},
    };
    for (const TCas& c : cas)
        EXPECT_EQ(MemoireResidenteDeStatus(c.Texte, int64_t(strlen(c.Texte))), c.Attendu) << c.Texte;
    const TypeRessourcesProcessus r = LireRessourcesProcessus();
    EXPECT_GT(r.MemoireResidente, 1 << 20);
    EXPECT_GE(r.Descripteurs, 3);
    EXPECT_GT(r.LimiteDescripteurs, r.Descripteurs);
}

// The editing commands change every selected control: its place and padding from the box-model
// edits, its state from the boxes, its name from the text entry.
TEST(FicheEspionStructureF11, CommandesDEdition)
{
    TFormeEssai f;
    TEspionEssai e(f.Bouton1);
    ASSERT_EQ(e.Selection(), f.Bouton1);
    e.Fiche->findChild<QSpinBox*>("EdLeft")->setValue(40);
    EXPECT_EQ(f.Bouton1->geometry(), QRect(40, 10, 100, 30));
    e.Fiche->findChild<QSpinBox*>("EdPdLeft")->setValue(5);
    EXPECT_EQ(f.Bouton1->contentsMargins().left(), 5);
    EXPECT_EQ(f.Bouton1->geometry(), QRect(40, 10, 100, 30)) << "the other edits kept their values";

    e.Fiche->findChild<QComboBox*>("CBChangeString")->setCurrentIndex(2);
    EXPECT_EQ(e.Fiche->findChild<QLineEdit*>("EdCaption")->text(), QStringLiteral("Bouton1"));
    e.Fiche->findChild<QLineEdit*>("EdCaption")->setText(QStringLiteral("BoutonRenomme"));
    e.Fiche->findChild<QPushButton*>("BtnApplyString")->click();
    EXPECT_EQ(f.Bouton1->objectName(), QStringLiteral("BoutonRenomme"));

    e.Arbre()->SelectionnerNoeuds({e.Noeud(f.Bouton1), e.Noeud(f.Bouton2)});
    ASSERT_EQ(e.Fiche->GetControlesSelectionnes().size(), 2);
    auto* visible = e.Fiche->findChild<QCheckBox*>("CBVisible");
    ASSERT_TRUE(visible->isChecked());
    visible->click();
    EXPECT_TRUE(f.Bouton1->isHidden() && f.Bouton2->isHidden());
    e.Fiche->findChild<QCheckBox*>("CBEnabled")->click();
    EXPECT_FALSE(f.Bouton1->isEnabled() || f.Bouton2->isEnabled());
}

// The debug panel: a control's debug commands fill "Commandes debug" and run on the control; its
// debug information shows under the checked sections; a control's context menu under "Menu".
TEST(FicheEspionStructureF11, PanneauDeDebug)
{
    QWidget forme;
    forme.setGeometry(50, 50, 300, 200);
    auto* panel = Nomme(new TVWSkinPanel(&forme), "PanneauSkin");
    panel->setGeometry(10, 10, 200, 80);
    auto* menu = Nomme(new QWidget(&forme), "AvecMenu");
    menu->setGeometry(10, 100, 200, 80);
    menu->setContextMenuPolicy(Qt::ActionsContextMenu);
    menu->addAction(new QAction(QStringLiteral("Copier la sélection"), menu));
    forme.show();
    QApplication::processEvents();
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    p.CheckBoxDebugState = {true, true, true, true, true};
    TEspionEssai e(panel, &p);
    ASSERT_EQ(e.Selection(), panel);
    QStringList commandes;
    for (const QAction* a : e.Fiche->CmdDebug()->actions()) commandes.append(a->text());
    EXPECT_EQ(commandes, (QStringList{"ShowCaption := True", "ShowCaption := False"}));
    ASSERT_FALSE(panel->ShowCaption());
    e.Fiche->CmdDebug()->actions().first()->trigger();
    EXPECT_TRUE(panel->ShowCaption());
    // the panel's own information: its skin data, or the error of its missing skin
    const QString html = e.Fiche->HtmlDebug();
    EXPECT_TRUE(html.contains(QStringLiteral(">Infos</div><div>JeuCouleur")) || html.contains(QStringLiteral(">Erreur</div>")))
        << html.size() << " " << html.toStdString();

    e.Arbre()->SelectionnerNoeud(e.Noeud(menu));
    EXPECT_TRUE(e.Fiche->CmdDebug()->actions().isEmpty());
    EXPECT_TRUE(e.Fiche->HtmlDebug().contains(QStringLiteral(">Menu</div>")));
    EXPECT_TRUE(e.Fiche->HtmlDebug().contains(QStringLiteral("Copier la sélection")));
    QTest::mouseClick(e.Fiche->CaseInfosDebug(TypeDebugGenerique::dgInfosMenu), Qt::LeftButton);
    EXPECT_FALSE(e.Fiche->HtmlDebug().contains(QStringLiteral("Copier la sélection"))) << "the section follows its box";

    // a narrow panel puts the section boxes on two rows
    e.Fiche->resize(500, 500);
    QApplication::processEvents();
    const QWidget* titre = e.Fiche->PanelTitreInfosDebug();
    EXPECT_NE(e.Fiche->CaseInfosDebug(TypeDebugGenerique::dgInfos)->y(), e.Fiche->CBPictures()->y())
        << "second row, in a panel " << titre->width() << " wide";
}

// Dragging a node into another gives its control the other's control as parent; a window is never
// dragged, and a drop beside a node (not into it) changes no parent.
TEST(FicheEspionStructureF11, GlisserChangeLeParent)
{
    TFormeEssai f;
    TEspionEssai e(f.Bouton1);
    TVWTreeviewListe* arbre = e.Arbre();
    ASSERT_TRUE(arbre->OnDragCreate && arbre->OnDropInfos);
    TypeNodeInfo forme, bouton, cadre;
    forme.Numero = e.Noeud(&f.Forme);
    bouton.Numero = e.Noeud(f.Bouton1);
    cadre.Numero = e.Noeud(f.Cadre);
    EXPECT_FALSE(arbre->OnDragCreate(arbre, forme, nullptr)) << "the window keeps its place";
    EXPECT_TRUE(arbre->OnDragCreate(arbre, bouton, nullptr));

    TypeDropKind genre = TypeDropKind::dkUp;
    bool accepte = true;
    arbre->OnDropInfos(arbre, nullptr, TDropTargetInfo::dtiExchangePos, bouton, cadre, genre, accepte);
    EXPECT_FALSE(accepte);
    EXPECT_EQ(f.Bouton1->parentWidget(), f.Panneau1);

    genre = TypeDropKind::dkInside;
    accepte = true;
    arbre->OnDropInfos(arbre, nullptr, TDropTargetInfo::dtiExchangePos, bouton, cadre, genre, accepte);
    EXPECT_TRUE(accepte);
    EXPECT_EQ(f.Bouton1->parentWidget(), f.Cadre);
    EXPECT_TRUE(f.Bouton1->isVisible()) << "still shown in its new parent";

    // never into its own descendant
    TypeNodeInfo panneau, bouton2;
    panneau.Numero = e.Noeud(f.Panneau1);
    bouton2.Numero = e.Noeud(f.Bouton2);
    accepte = true;
    arbre->OnDropInfos(arbre, nullptr, TDropTargetInfo::dtiExchangePos, panneau, bouton2, genre, accepte);
    EXPECT_FALSE(accepte);
    EXPECT_EQ(f.Panneau1->parentWidget(), f.Cadre);
}

// The hourglass shows while the tree is built, and goes even when the window is freed before the
// build ran.
TEST(FicheEspionStructureF11, SablierRendu)
{
    TFormeEssai f;
    TypeParametresF11 p;
    InitialiserParametresF11(p);
    TInstanciateurEspionStructureF11 instanciateur(p, f.Bouton1->mapToGlobal(QPoint(5, 5)));
    auto* fiche = CreerFiche<TFicheEspionStructureF11>(&instanciateur, instanciateur.CtrlCurseur(), instanciateur.CtrlFocused());
    fiche->show();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    delete fiche;
    QApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The scroll-bar boxes: a list's scroll-bar style, a scrolling area's bars; disabled elsewhere.
TEST(FicheEspionStructureF11, BarresDeDefilement)
{
    QWidget forme;
    forme.setGeometry(50, 50, 400, 300);
    auto* liste = Nomme(new TVWTreeviewListe(&forme), "Liste");
    liste->setGeometry(10, 10, 200, 200);
    liste->SetScrollBars(TScrollStyle::ssVertical);
    auto* bouton = Nomme(new QPushButton(QStringLiteral("b"), &forme), "Bouton");
    bouton->setGeometry(250, 10, 80, 30);
    forme.show();
    QApplication::processEvents();
    TEspionEssai e(bouton);
    auto* h = e.Fiche->findChild<QCheckBox*>("CBHScroll");
    auto* v = e.Fiche->findChild<QCheckBox*>("CBVScroll");
    EXPECT_FALSE(h->isEnabled() || v->isEnabled());
    e.Arbre()->SelectionnerNoeud(e.Noeud(liste));
    ASSERT_TRUE(h->isEnabled() && v->isEnabled());
    EXPECT_FALSE(h->isChecked());
    EXPECT_TRUE(v->isChecked());
    h->click();
    EXPECT_EQ(liste->GetScrollBars(), TScrollStyle::ssBoth);
    v->click();
    EXPECT_EQ(liste->GetScrollBars(), TScrollStyle::ssHorizontal);
}
