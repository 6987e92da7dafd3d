/*
 * Checks the help dialogs from the JSON file to the clicked button's answer. Most cases write
 * their descriptions into a temporary folder and go through the service or straight through
 * TVWTraductionEditeur. Showing a dialog blocks the case, so the code that inspects it and clicks
 * is registered with QuandDialogueVisible beforehand. The help folder is shared by the whole
 * process, so whoever changes it must put it back.
 */
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"

#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/Stream.h"
#include "testing/CheminsEssai.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using D = TVWBDBouton;

// A help folder of the case's own, with the descriptions given.
struct TDossierAideEssai
{
    QTemporaryDir Dossier;
    TEnvironnementFichesEssai Environnement;
    RefPtr<IMonsieurFiche> Service{NewObject<TMonsieurFiche>()};
    // The temporary folder is deleted with this object, so the destructor resets the setting;
    // otherwise the next case would look in a folder that is gone.
    TDossierAideEssai() { DefinirDossierAide(Dossier.path()); }
    ~TDossierAideEssai() { DefinirDossierAide(QString()); }
    void Ecrire(const QString& ANom, const QByteArray& AJson)
    {
        QFile f(Dossier.filePath(ANom + QStringLiteral(".json")));
        // ASSERT_TRUE only returns from Ecrire: the case is marked failed but goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AJson);
    }
};

// The first argument becomes the "type" member, while the title is fixed to "Aide".
QByteArray Description(int ATitre, const QString& AHtml, const QJsonValue& ABoutons, int ALargeur = 400)
{
    QJsonObject o{{QStringLiteral("titre"), QStringLiteral("Aide")},
                  {QStringLiteral("type"), ATitre},
                  {QStringLiteral("width"), ALargeur},
                  {QStringLiteral("html"), QJsonObject{{QStringLiteral("_T"), 23}, {QStringLiteral("V"), AHtml}}}};
    // An undefined value leaves the member out altogether, which tests the preset buttons rather
    // than an unreadable mask.
    if (!ABoutons.isUndefined()) o.insert(QStringLiteral("boutons"), QJsonObject{{QStringLiteral("_T"), 18}, {QStringLiteral("V"), ABoutons}});
    return QJsonDocument(o).toJson();
}

} // namespace

TEST(VWTraductionEditeur, DescriptionsGiveTheirDialogAndItsButtons)
{
    TDossierAideEssai aide;
    aide.Ecrire(QStringLiteral("Info"), Description(2, QStringLiteral("<p>Une page.</p>"), QJsonValue::Undefined));
    // The mask 40 is 8 + 32, the No and Cancel buttons expected below.
    aide.Ecrire(QStringLiteral("Question"), Description(3, QStringLiteral("<p>Vraiment ?</p>"), QStringLiteral("40")));

    TVWBDBoutons vus;
    // Registered before AfficherFiche, which returns only once this click has closed the dialog.
    QuandDialogueVisible([&vus](TVWCustomBoiteDeDialogue* d) {
        EXPECT_NE(dynamic_cast<TVWInformation*>(d), nullptr);
        vus = d->Boutons();
        QTest::mouseClick(d->Bouton(D::VWBFermer), Qt::LeftButton);
    });
    // The close button answers mrOk, not a result of its own.
    EXPECT_EQ(aide.Service->AfficherFiche(QStringLiteral("Info")), mrOk);
    EXPECT_EQ(vus, TVWBDBoutons{D::VWBFermer});

    for (const auto& [bouton, reponse] : {std::pair{D::VWBNo, mrNo}, {D::VWBCancel, mrCancel}}) {
        // The binding is copied into a new capture because lambdas before C++20 cannot capture a
        // structured binding by name.
        QuandDialogueVisible([&vus, bouton = bouton](TVWCustomBoiteDeDialogue* d) {
            EXPECT_NE(dynamic_cast<TVWConfirmation*>(d), nullptr);
            vus = d->Boutons();
            QTest::mouseClick(d->Bouton(bouton), Qt::LeftButton);
        });
        EXPECT_EQ(aide.Service->AfficherFiche(QStringLiteral("Question")), reponse);
        EXPECT_EQ(vus, (TVWBDBoutons{D::VWBNo, D::VWBCancel}));
    }
    EXPECT_EQ(aide.Service->GetTitreFiche(QStringLiteral("Question")), QStringLiteral("Aide"));
}

TEST(VWTraductionEditeur, MissingAndMalformedDescriptions)
{
    TDossierAideEssai aide;
    // no description: nothing shown, answer 0; the title raises
    EXPECT_EQ(aide.Service->AfficherFiche(QStringLiteral("MFicheAbsente")), mrNone);
    EXPECT_EQ(aide.Service->AfficherFiche(QString()), mrNone);
    // The list holds hidden windows too, so an editor or a dialog left behind would also fail
    // here.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_THROW(aide.Service->GetTitreFiche(QStringLiteral("MFicheAbsente")), EResNotFound);
    // an identifier names a file of the folder, never a path
    aide.Ecrire(QStringLiteral("Vraie"), Description(4, QStringLiteral("x"), QJsonValue::Undefined));
    // The path leads back to the file just written, so it does exist: only the rule on identifiers
    // can make this raise.
    EXPECT_THROW(aide.Service->GetTitreFiche(QStringLiteral("../") + QFileInfo(aide.Dossier.path()).fileName() + QStringLiteral("/Vraie")),
                 EResNotFound);

    struct Cas
    {
        const char* Json;
        int32_t Type;
        int32_t Largeur;
        TVWBDBoutons Boutons;
    };
    // Each row gives a text and the type, width and buttons expected from it. The mask 4294967295
    // fills 32 bits and is kept; 4294967296 is one too many and gives no button, as does a "_T"
    // other than 18. A string, a fraction or 1e12 in place of an integer leaves the preset.
    const Cas cas[] = {
        // absent members: the presets
        {"{}", 4, 800, {D::VWBFermer}},
        {"[1, 2]", 4, 800, {D::VWBFermer}},
        {"pas du JSON", 4, 800, {D::VWBFermer}},
        // a number "V" reads as its text
        {R"({"type": 3, "boutons": {"_T": 18, "V": 40}})", 3, 800, {D::VWBNo, D::VWBCancel}},
        {R"({"boutons": {"_T": 18, "V": "4294967296"}})", 4, 800, {}},
        {R"({"boutons": {"_T": 18, "V": "4294967295"}})", 4, 800, BoutonsDepuisBits(0xFFFFFFFF)},
        {R"({"boutons": {"_T": 18, "V": "-1"}})", 4, 800, {}},
        {R"({"boutons": {"_T": 17, "V": "40"}})", 4, 800, {}},
        {R"({"boutons": {"_T": 18, "V": true}})", 4, 800, {}},
        {R"({"type": "1", "width": "300"})", 4, 800, {D::VWBFermer}},
        {R"({"type": 1.5, "width": 1e12})", 4, 800, {D::VWBFermer}},
        {R"({"type": 9, "width": 300})", 9, 300, {D::VWBFermer}},
    };
    for (const Cas& c : cas) {
        const TDescriptionAide d = TDescriptionAide::Lire(QString::fromUtf8(c.Json));
        EXPECT_EQ(d.Type, c.Type) << c.Json;
        EXPECT_EQ(d.Largeur, c.Largeur) << c.Json;
        // No row sets a height, so the preset must come through each time.
        EXPECT_EQ(d.Hauteur, 600) << c.Json;
        EXPECT_EQ(d.Boutons, c.Boutons) << c.Json;
    }
    // a kind outside 1 to 4 builds no dialog
    TVWTraductionEditeur editeur;
    // The viewer is built before the kind is looked at, so this also runs the path where the panel
    // has to free it.
    editeur.ChargerFlux(R"({"type": 9, "html": {"_T": 23, "V": "<p>x</p>"}})");
    EXPECT_EQ(editeur.Dialogue(), nullptr);
    EXPECT_EQ(editeur.TypeDialogue(), 9);

    // the title is cut to 10000 characters
    const QString long_(12000, u'é');
    aide.Ecrire(QStringLiteral("Long"), QJsonDocument(QJsonObject{{QStringLiteral("titre"), long_}}).toJson());
    EXPECT_EQ(aide.Service->GetTitreFiche(QStringLiteral("Long")), long_.left(10000));
    aide.Ecrire(QStringLiteral("Vide"), QByteArray());
    // An empty file is not a missing one: the title is empty and nothing is raised.
    EXPECT_EQ(aide.Service->GetTitreFiche(QStringLiteral("Vide")), QString());
    EXPECT_EQ(aide.Service->AfficherFiche(QStringLiteral("Vide")), mrNone);
}

TEST(VWTraductionEditeur, TallPageIsCutTo768WithItsScrollBar)
{
    TEnvironnementFichesEssai environnement;
    QString html;
    // 120 paragraphs are enough to pass the maximum height, so the cut is really reached.
    for (int i = 0; i < 120; ++i) html += QStringLiteral("<p>Paragraphe %1 de la page d'aide.</p>").arg(i);
    TVWTraductionEditeur editeur;
    editeur.ChargerFlux(Description(4, html, QJsonValue::Undefined, 500));
    ASSERT_NE(editeur.Dialogue(), nullptr);
    TVWHTMLViewer* v = editeur.Viewer();
    EXPECT_EQ(v->parentWidget() != &editeur, true);   // taken in by the dialog
    // The maximum is scaled with the screen, so the plain 768 expects a scale of one.
    EXPECT_EQ(editeur.Dialogue()->TailleControle().height(), 768);
    EXPECT_EQ(v->height(), 768);
    // A maximum above zero means part of the page lies outside the view and can be scrolled to.
    EXPECT_GT(v->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(editeur.Dialogue()->TailleControle().width(),
              500 + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v));

    // a short page keeps its height
    TVWTraductionEditeur court;
    court.ChargerFlux(Description(1, QStringLiteral("<p>Court.</p>"), QStringLiteral("1024"), 300));
    ASSERT_NE(court.Dialogue(), nullptr);
    // Neither the maximum of 768 nor the preset height of 600 may stretch a page of one line.
    EXPECT_LT(court.Dialogue()->TailleControle().height(), 100);
    // The mask 1024 is the single bit of the close button.
    EXPECT_EQ(court.Dialogue()->Boutons(), TVWBDBoutons{D::VWBFermer});
}

TEST(VWTraductionEditeur, TheShippedSampleIsADescription)
{
    TEnvironnementFichesEssai environnement;
    // This case has no TDossierAideEssai, so it sets the folder itself and must reset it at the
    // end.
    DefinirDossierAide(CheminEssai(VW_DOSSIER_AIDE_SOURCE));
    const RefPtr<IMonsieurFiche> service(NewObject<TMonsieurFiche>());
    EXPECT_EQ(service->GetTitreFiche(QStringLiteral("ExempleAide")), QStringLiteral("Aide de l'écran d'exemple"));
    TVWTraductionEditeur editeur;
    editeur.Charger(QStringLiteral("ExempleAide"));
    // The concrete class proves that the sample was read with type 4.
    EXPECT_NE(dynamic_cast<TVWMrFiche*>(editeur.Dialogue()), nullptr);
    EXPECT_TRUE(editeur.Description().Html.contains(QStringLiteral("<h3>")));
    DefinirDossierAide(QString());
}
