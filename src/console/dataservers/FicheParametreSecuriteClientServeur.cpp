/*
 * Shows and edits a server's connection security: protection level, blocks of IP addresses,
 * default mode and the applications refused on each list. ChargerParametres reads all of it from
 * the cache's security service into the widgets and Editions; a user's change goes through
 * Notifier to SurModificationDonnees, which sends the whole set and reloads it after a refusal.
 * While FNotifieur is false, filling the widgets writes nothing. The constructor only builds
 * widgets, so Initialiser must follow with the cache, the frames and the texts. The last classes
 * set the page up for a data server and register it.
 */
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "console/dataservers/FrameJournalDesEvenements.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/users/FicheParametresSecuriteMotDePasse.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

VW_RESOURCESTRING(SPsTitre, "Paramètres de sécurité");
VW_RESOURCESTRING(SPsNiveau, "Niveau de contrôle des adresses IP non privilégiées");
VW_RESOURCESTRING(SPsDesactive, "Désactivé");
VW_RESOURCESTRING(SPsFaible, "Faible");
VW_RESOURCESTRING(SPsMoyen, "Moyen");
VW_RESOURCESTRING(SPsEleve, "Élevé");
VW_RESOURCESTRING(SPsNiveauFaible, "Niveau faible");
VW_RESOURCESTRING(SPsNiveauMoyen, "Niveau moyen");
VW_RESOURCESTRING(SPsNiveauEleve, "Niveau élevé");
VW_RESOURCESTRING(SPsGestionAdresses, "Gestion des adresses");
VW_RESOURCESTRING(SPsVoirConnexions, "Voir les connexions");
VW_RESOURCESTRING(SPsJournal, "Journal des évènements de sécurité");
VW_RESOURCESTRING(SPsInterdireClient, "Interdire ces adresses pour le client");
VW_RESOURCESTRING(SPsInterdireTout, "Interdire toutes les adresses");
VW_RESOURCESTRING(SPsControlerTout, "Contrôler toutes les adresses");
VW_RESOURCESTRING(SPsPrivilegiees, "Adresses privilégiées");
VW_RESOURCESTRING(SPsInfoPrivilegiees, "Elles ne sont soumises à aucun contrôle");
VW_RESOURCESTRING(SPsFiltrage, "Filtrage des applications");
VW_RESOURCESTRING(SPsAutoriserNetMD, "Connecter MERIDAL.net uniquement depuis :");
VW_RESOURCESTRING(SPsAutoriserNetAutre, "Connecter SCRIVO.net uniquement depuis :");
VW_RESOURCESTRING(SPsAutoriserServiceWeb, "Connecter Service web MERIDAL uniquement depuis :");
VW_RESOURCESTRING(SPsAutoriserEchange, "Connecter MERIDAL.data uniquement depuis :");
VW_RESOURCESTRING(SPsAutoriserRelais, "Connecter le relais %s uniquement :");
VW_RESOURCESTRING(SPsAutoriserServeur, "Connecter Serveur MERIDAL uniquement depuis :");
VW_RESOURCESTRING(SPsClientMD, "Client MERIDAL");
VW_RESOURCESTRING(SPsNetMD, "MERIDAL.net");
VW_RESOURCESTRING(SPsServiceWebMD, "Service web MERIDAL");
VW_RESOURCESTRING(SPsEchangeMD, "MERIDAL.Data");
VW_RESOURCESTRING(SPsInterdirePour, "Interdire ces adresses pour");
// Each mode text goes with a title and a note for the second address list: this one with
// SPsControlees, the next with SPsInterdites. ActualiserModeFiltrage switches the three together.
VW_RESOURCESTRING(SPsModeInterdire,
                  "Toutes les adresses sont interdites sauf les adresses suivantes qui sont privilégiées ou contrôlées par le niveau défini :");
VW_RESOURCESTRING(SPsModeControler,
                  "Toutes les adresses sont soumises au niveau de sécurité défini sauf les adresses suivantes qui sont privilégiées ou interdites :");
VW_RESOURCESTRING(SPsControlees, "Adresses contrôlées");
VW_RESOURCESTRING(SPsInfoControlees, "Elles sont contrôlées par le niveau défini");
VW_RESOURCESTRING(SPsInterdites, "Adresses interdites");
VW_RESOURCESTRING(SPsInfoInterdites, "Elles ne peuvent jamais se connecter");
VW_RESOURCESTRING(SPsAjouterBloc, "Ajouter un bloc d'adresses IP");
VW_RESOURCESTRING(SPsBloc, "Bloc d'adresses IP");
VW_RESOURCESTRING(SPsAucuneProtection, "Aucune protection des identifiants et mots de passe");
VW_RESOURCESTRING(SPsAucunJournal, "Aucune journalisation de la saturation UDP du serveur");
VW_RESOURCESTRING(SPsAucuneLimite, "Aucune protection contre les tentatives de saturation UDP du serveur (dénis de service)");
VW_RESOURCESTRING(SPsProtection, "Protection des identifiants et mots de passe des utilisateurs");
VW_RESOURCESTRING(SPsBlocage5, "(1 minute de blocage après 5 essais)");
VW_RESOURCESTRING(SPsBlocage3, "(1 minute de blocage après 3 essais)");
VW_RESOURCESTRING(SPsBlocage5min, "(5 minutes de blocage après 3 essais)");
VW_RESOURCESTRING(SPsJournal30,
                  "Journalisation de la saturation UDP du serveur et de la liste des dernières connexions TCP toutes les 30 minutes");
VW_RESOURCESTRING(SPsJournal10,
                  "Journalisation de la saturation UDP du serveur et de la liste des dernières connexions TCP toutes les 10 minutes");
VW_RESOURCESTRING(SPsLimitation, "Limitation du nombre de tentatives de connexion UDP par seconde");
// The four refusal texts name the steps of SurModificationDonnees, one per call to the service,
// and fill the second %s of SPsRefus.
VW_RESOURCESTRING(SPsRefusBlocs, "le serveur a refusé les blocs d'adresses IP");
VW_RESOURCESTRING(SPsRefusNiveau, "le serveur a refusé le niveau de sécurité");
VW_RESOURCESTRING(SPsRefusOptions, "le serveur a refusé le mode et le filtrage des applications");
VW_RESOURCESTRING(SPsRefusApplications, "le serveur a refusé les applications interdites");
VW_RESOURCESTRING(SPsReglesMotsDePasse, "Règles de sécurité des mots de passe des utilisateurs");
// The first %s is the exception's message and the second the refused step; the arguments must be
// given in that order.
VW_RESOURCESTRING(SPsRefus, "%s (%s) : les paramètres du serveur sont affichés de nouveau.");

namespace {

using P = TypeParametreSecuriteClientServeur;
using G = TypeGenreApplicationVelloria;

// The lists of the applications, in the order of PanelsApplications, with their kind.
constexpr P TagsApplications[5] = {P::ParametreSecurite_AdresseServeur, P::ParametreSecurite_AdresseServeurHttp,
                                   P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseServiceWeb,
                                   P::ParametreSecurite_AdresseClientEchangeData};
// Index i means the same application here, in TagsApplications, in the panels, lists and labels,
// and in the constructor's name arrays. An entry added or moved in one must be added or moved in
// all, or a panel would be shown for one application and edit another's addresses.
constexpr G GenresApplications[5] = {G::GAV_ServeurDonnees, G::GAV_ServeurHttp, G::GAV_Relais, G::GAV_ServiceWeb,
                                     G::GAV_ClientEchangeData};
// Key of the Qt property that holds a list's parameter as an integer; Tag reads it back. The
// second address list does not carry it.
constexpr const char* ProprieteTag = "TagListe";

// The grid starts with three rows, two of them fixed, then has its data rows set to zero;
// AjusterNombresLignes gives the real number once the settings are read.
TVWSkinListe* NouvelleListe(QWidget* AParent, const char* ANom)
{
    auto* l = new TVWSkinListe(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->SetFixedCols(0);
    l->SetOkTOptions({TOkTOption::AvecCreation, TOkTOption::AvecSuppression, TOkTOption::AvecModification});
    l->SetRowCount(3);
    l->SetFixedRows(2);
    l->AffecterNombreLignes(0, 0, 0);
    l->SetAvecBouton(TypeBoutonInterne::bPoubelle, true);
    l->setMinimumHeight(90);
    return l;
}

QLabel* NouveauLibelle(QWidget* AParent, const char* ANom, bool AGras = false)
{
    auto* l = new QLabel(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->setWordWrap(true);
    if (AGras) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// The texts come in the order of LabelsTexteNiveau: credentials, journal, UDP limit. A level
// outside 2 to 4 gets the texts for no protection, which covers both 0 and 1. Level 3 gives one
// minute of blocking after 3 tries, a journal every 30 minutes and a limit of 100.
std::array<QString, 3> TextesNiveauSecurite(int32_t ANiveau)
{
    const QString protection = LoadResString(SPsProtection) + u' ';
    const QString limitation = LoadResString(SPsLimitation);
    switch (ANiveau) {
    case 2: return {protection + LoadResString(SPsBlocage5), LoadResString(SPsJournal30), limitation + QStringLiteral(" (200)")};
    case 3: return {protection + LoadResString(SPsBlocage3), LoadResString(SPsJournal30), limitation + QStringLiteral(" (100)")};
    case 4: return {protection + LoadResString(SPsBlocage5min), LoadResString(SPsJournal10), limitation + QStringLiteral(" (50)")};
    default: return {LoadResString(SPsAucuneProtection), LoadResString(SPsAucunJournal), LoadResString(SPsAucuneLimite)};
    }
}

// Each pair is the application refused, then the address list it is refused on. Entries 0 to 3 are
// the boxes of the server panel; entries 4 to 7 refuse the client on the list of panel i, at index
// 3 + i, so panel 2 owns entry 5. The order must match nomsCases in the constructor, because
// loading and saving go through this table by index alone.
const std::array<std::pair<P, P>, TFicheParametreSecuriteClientServeur::NombreCases> TFicheParametreSecuriteClientServeur::PairesCases = {{
    {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeur},
    {P::ParametreSecurite_AdresseServeurHttp, P::ParametreSecurite_AdresseServeur},
    {P::ParametreSecurite_AdresseServiceWeb, P::ParametreSecurite_AdresseServeur},
    {P::ParametreSecurite_AdresseClientEchangeData, P::ParametreSecurite_AdresseServeur},
    {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeurHttp},
    {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais},
    {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServiceWeb},
    {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseClientEchangeData},
}};

// ---------------------------------------------------------------- the lists' column

TInfoColonneListeCommune::TInfoColonneListeCommune(TVWSkinListe* AListe, TFicheParametreSecuriteClientServeur* AFiche)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, QStringLiteral("BlocIp"), 100, LoadResString(SPsBloc)), FFiche(AFiche),
      FListeSkin(AListe)
{
    Autorisee = true;
}

// The blocks are looked up through the list's current tag at each paint, and the column stores
// none of them. Once the mode changes, the second address list therefore paints another edition's
// blocks.
void TInfoColonneListeCommune::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFiche) return;
    TVWSkinListe* skin = FListeSkin;
    if (!skin) return;
    const TypeEditionBlocsIp& e = FFiche->Edition(FFiche->Tag(skin));
    // Title rows come first, so the block index is the row less the fixed rows. A row past the
    // last block, such as the creation line, has no name to draw and is left alone.
    const int32_t i = ARow - Liste()->FixedRows();
    if (i < 0 || i >= e.NombreBlocsIp) return;
    const P tag = FFiche->Tag(skin);
    // Green covers the controlled addresses and the application lists. The second address list
    // turns from green to red when its tag goes from controlled to forbidden.
    const TColor couleur = tag == P::ParametreSecurite_AdressePrivilegiee ? clBlue
                           : tag == P::ParametreSecurite_AdresseInterdite ? clRed
                                                                         : clGreen;
    TFontStyles gras;
    gras.Inclure(TFontStyle::fsBold);
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, e.NomsBlocsIp.value(i), AState, TAlignment::taLeftJustify, gras, couleur,
                                  TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneListeCommune::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, LoadResString(SPsBloc), QString());
}

// Editing takes place in the dialog that EditerBloc opens, so the grid is told that there is no
// validation key and no edit to carry on. Both outputs are set before the tests, which gives the
// caller the same answer on an early return.
void TInfoColonneListeCommune::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                         bool& AContinuerEdition)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (!Liste() || !FFiche) return;
    TVWSkinListe* skin = FListeSkin;
    if (!skin) return;
    // With two fixed rows and three blocks, row 2 is block 0 and row 5 gives index 3, equal to the
    // count, which asks for a new block. A title row gives a negative index and is turned into the
    // same request.
    const int32_t i = ARow - Liste()->FixedRows();
    // the creation line: past the last block
    FFiche->EditerBloc(skin, i < 0 ? FFiche->Edition(FFiche->Tag(skin)).NombreBlocsIp : i);
}

// ---------------------------------------------------------------- the page

TFicheParametreSecuriteClientServeur::TFicheParametreSecuriteClientServeur(QWidget* AOwner) : inherited(AOwner)
{
    // Each widget gets a Qt parent, directly or when addTab takes it over, and is freed with that
    // parent.
    setObjectName(QStringLiteral("TFicheParametreSecuriteClientServeur"));
    // EditerBloc goes through this function: true means the edition was changed and has to be
    // redrawn and sent, false leaves everything as it is. The top-level window is looked up at the
    // call, because the page may have been placed elsewhere since it was built.
    EditerBlocIp = [this](TypeEditionBlocsIp& AEdition, int32_t AIndice) { return AEdition.EditerBlocIp(window(), AIndice); };
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(4, 4, 4, 4);
    OkTPanelTitre = NouveauLibelle(Contenu(), "OkTPanelTitre", true);
    colonne->addWidget(OkTPanelTitre);
    PageControlSecurite = new QTabWidget(Contenu());
    PageControlSecurite->setObjectName(QStringLiteral("PageControlSecurite"));
    colonne->addWidget(PageControlSecurite, 1);

    // the settings
    TabSheetTouteConnexion = new QWidget();
    TabSheetTouteConnexion->setObjectName(QStringLiteral("TabSheetTouteConnexion"));
    auto* reglages = new QVBoxLayout(TabSheetTouteConnexion);
    GroupBoxNiveauSecurite = new QGroupBox(TabSheetTouteConnexion);
    GroupBoxNiveauSecurite->setObjectName(QStringLiteral("GroupBoxNiveauSecurite"));
    auto* niveau = new QGridLayout(GroupBoxNiveauSecurite);
    TrackBarNiveauSecurite = new QSlider(Qt::Horizontal, GroupBoxNiveauSecurite);
    TrackBarNiveauSecurite->setObjectName(QStringLiteral("TrackBarNiveauSecurite"));
    // ChangerLeNiveauDeSecurite indexes four titles and four labels with the value less one, so
    // this range is what keeps those indexes valid.
    TrackBarNiveauSecurite->setRange(1, 4);
    TrackBarNiveauSecurite->setPageStep(1);
    TrackBarNiveauSecurite->setTickPosition(QSlider::TicksBelow);
    TrackBarNiveauSecurite->setValue(1);
    niveau->addWidget(TrackBarNiveauSecurite, 0, 0, 1, 4);
    const char* nomsNiveaux[4] = {"LabelTexteNiveauDesactive", "LabelTexteNiveauFaible", "LabelTexteNiveauMoyen", "LabelTexteNiveauEleve"};
    for (int i = 0; i < 4; ++i) {
        LabelsNiveaux[size_t(i)] = NouveauLibelle(GroupBoxNiveauSecurite, nomsNiveaux[i]);
        niveau->addWidget(LabelsNiveaux[size_t(i)], 1, i, i == 0 ? Qt::AlignLeft : i == 3 ? Qt::AlignRight : Qt::AlignHCenter);
    }
    auto* textes = new QWidget(GroupBoxNiveauSecurite);
    textes->setObjectName(QStringLiteral("PanelConteneurTexteNiveauSecurite"));
    auto* colonneTextes = new QVBoxLayout(textes);
    colonneTextes->setContentsMargins(12, 0, 0, 0);
    LabelTitreTexteNiveauSecurite = NouveauLibelle(textes, "LabelTitreTexteNiveauSecurite", true);
    colonneTextes->addWidget(LabelTitreTexteNiveauSecurite);
    const char* nomsTextes[3] = {"LabelProtectionDesIdentifiants", "LabeljournalisationSaturation", "LabelLimitationDuNombreDeTentative"};
    for (int i = 0; i < 3; ++i) {
        LabelsTexteNiveau[size_t(i)] = NouveauLibelle(textes, nomsTextes[i]);
        colonneTextes->addWidget(LabelsTexteNiveau[size_t(i)]);
    }
    niveau->addWidget(textes, 0, 4, 2, 1);
    niveau->setColumnStretch(4, 2);
    LabelReglesMotsDePasse = new TVWLabel(GroupBoxNiveauSecurite);
    LabelReglesMotsDePasse->setObjectName(QStringLiteral("LabelReglesMotsDePasse"));
    LabelReglesMotsDePasse->SetLblStyle(TypeLblStyle::lHyperText);
    LabelReglesMotsDePasse->SetAutoSize(true);
    LabelReglesMotsDePasse->OnClick = TEvenementClic::De<&TFicheParametreSecuriteClientServeur::LabelReglesMotsDePasseClick>(this);
    LabelReglesMotsDePasse->setVisible(false);
    niveau->addWidget(LabelReglesMotsDePasse, 2, 4, Qt::AlignLeft);
    reglages->addWidget(GroupBoxNiveauSecurite);

    auto* haut = new QHBoxLayout();
    // the applications
    auto* colonneApplications = new QVBoxLayout();
    CheckBoxAdresseApplication = new TVWCheckBox(TabSheetTouteConnexion);
    CheckBoxAdresseApplication->setObjectName(QStringLiteral("CheckBoxAdresseApplication"));
    CheckBoxAdresseApplication->OnClick = TNotifyEvent::De<&TFicheParametreSecuriteClientServeur::SurCheckBoxClick>(this);
    colonneApplications->addWidget(CheckBoxAdresseApplication);
    GroupBoxAdresseApplications = new QGroupBox(TabSheetTouteConnexion);
    GroupBoxAdresseApplications->setObjectName(QStringLiteral("GroupBoxAdresseApplications"));
    auto* applications = new QVBoxLayout(GroupBoxAdresseApplications);
    const char* nomsPanels[5] = {"PanelServeur", "PanelServeurHttp", "PanelRelais", "PanelServiceWeb", "PanelEchangeData"};
    const char* nomsListes[5] = {"ListeIPServeurAutorisees", "ListeIPPointNetAutorisees", "ListeIPRelaisAutorisees",
                                 "ListeIPServiceWebAutorisees", "ListeIPEchangeDataAutorisees"};
    const char* nomsLibelles[5] = {"LabelAutoriserServeur", "LabelAutoriserPointNet", "LabelAutoriserRelais", "LabelAutoriserServiceWeb",
                                   "LabelAutoriserEchangeData"};
    const char* nomsCases[NombreCases] = {"CheckBoxServeurInterdireClient",    "CheckBoxServeurInterdireServeurhttp",
                                          "CheckBoxServeurInterdireServiceWeb", "CheckBoxServeurInterdireEchangeData",
                                          "CheckBoxPointNetInterdireClient",    "CheckBoxRelaisInterdireClient",
                                          "CheckBoxServiceWebInterdireClient",  "CheckBoxEchangeDataInterdireClient"};
    // The boxes are created before their panels, in the order of PairesCases; the next loop hands
    // each one to the panel where it is shown.
    for (size_t i = 0; i < NombreCases; ++i) {
        CasesInterdiction[i] = new TVWCheckBox(GroupBoxAdresseApplications);
        CasesInterdiction[i]->setObjectName(QString::fromLatin1(nomsCases[i]));
        CasesInterdiction[i]->OnClick = TNotifyEvent::De<&TFicheParametreSecuriteClientServeur::SurModificationCheckBox>(this);
    }
    for (size_t i = 0; i < 5; ++i) {
        auto* panel = new QWidget(GroupBoxAdresseApplications);
        panel->setObjectName(QString::fromLatin1(nomsPanels[i]));
        auto* dans = new QVBoxLayout(panel);
        dans->setContentsMargins(0, 0, 0, 0);
        LabelsAutoriser[i] = NouveauLibelle(panel, nomsLibelles[i]);
        dans->addWidget(LabelsAutoriser[i]);
        ListesApplications[i] = NouvelleListe(panel, nomsListes[i]);
        // Ties the list to its parameter for Tag. Without the property the list would read as
        // ordinal 0 and edit that parameter's blocks.
        ListesApplications[i]->setProperty(ProprieteTag, int(Ordinal(TagsApplications[i])));
        dans->addWidget(ListesApplications[i], 1);
        // The first panel takes four boxes, one for each application that can be refused on its
        // addresses; the other panels take one each. Index 3 + i gives 4 for i = 1 and 7 for i =
        // 4, so the eight boxes are each placed once.
        if (i == 0) {
            LabelInterdireCesAdressesPour = NouveauLibelle(panel, "LabelInterdireCesAdressesPour");
            dans->addWidget(LabelInterdireCesAdressesPour);
            auto* cases = new QHBoxLayout();
            for (size_t c = 0; c < 4; ++c) {
                CasesInterdiction[c]->setParent(panel);
                cases->addWidget(CasesInterdiction[c]);
            }
            dans->addLayout(cases);
        } else {
            CasesInterdiction[3 + i]->setParent(panel);
            dans->addWidget(CasesInterdiction[3 + i]);
        }
        PanelsApplications[i] = panel;
        applications->addWidget(panel, 1);
    }
    colonneApplications->addWidget(GroupBoxAdresseApplications, 1);
    haut->addLayout(colonneApplications, 8);

    // the addresses
    auto* adresses = new QGroupBox(TabSheetTouteConnexion);
    adresses->setObjectName(QStringLiteral("VWSkinGroupBoxAdressesIP"));
    auto* colonneAdresses = new QVBoxLayout(adresses);
    LabelInfoFonctionnementMode = NouveauLibelle(adresses, "LabelInfoFonctionnementMode");
    colonneAdresses->addWidget(LabelInfoFonctionnementMode);
    auto* deux = new QHBoxLayout();
    auto* privilegiees = new QVBoxLayout();
    LabelAdressesPrivilegiees = NouveauLibelle(adresses, "LabelAdressesPrivilegiees", true);
    LabelInfoPrivilegiees = NouveauLibelle(adresses, "LabelInfoPrivilegiees");
    ListeAdressesPrivilegieesClient = NouvelleListe(adresses, "ListeAdressesPrivilegieesClient");
    ListeAdressesPrivilegieesClient->setProperty(ProprieteTag, int(Ordinal(P::ParametreSecurite_AdressePrivilegiee)));
    privilegiees->addWidget(LabelAdressesPrivilegiees);
    privilegiees->addWidget(LabelInfoPrivilegiees);
    privilegiees->addWidget(ListeAdressesPrivilegieesClient, 1);
    auto* controlees = new QVBoxLayout();
    LabelAdressesControlees = NouveauLibelle(adresses, "LabelAdressesControlees", true);
    LabelInfoControlees = NouveauLibelle(adresses, "LabelInfoControlees");
    // This list gets no tag property because its parameter depends on the mode; Tag works it out
    // from the radio buttons at each call.
    ListeAdressesControleesOuInterditesClient = NouvelleListe(adresses, "ListeAdressesControleesOuInterditesClient");
    controlees->addWidget(LabelAdressesControlees);
    controlees->addWidget(LabelInfoControlees);
    controlees->addWidget(ListeAdressesControleesOuInterditesClient, 1);
    deux->addLayout(privilegiees, 1);
    deux->addLayout(controlees, 1);
    colonneAdresses->addLayout(deux, 1);
    auto* modes = new QHBoxLayout();
    RadioButtonInterdireParDefaut = new QRadioButton(adresses);
    RadioButtonInterdireParDefaut->setObjectName(QStringLiteral("RadioButtonInterdireParDefaut"));
    RadioButtonControlerParDefaut = new QRadioButton(adresses);
    RadioButtonControlerParDefaut->setObjectName(QStringLiteral("RadioButtonControlerParDefaut"));
    // Both buttons share a parent, so Qt keeps them exclusive. The signal is clicked and not
    // toggled because setChecked does not send clicked: loading the values triggers no write, and
    // one choice by the user notifies once instead of once per button.
    for (QRadioButton* r : {RadioButtonInterdireParDefaut, RadioButtonControlerParDefaut}) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        modes->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this] {
            ActualiserModeFiltrage();
            Notifier();
        });
    }
    modes->addStretch(1);
    colonneAdresses->addLayout(modes);
    haut->addWidget(adresses, 17);
    reglages->addLayout(haut, 1);
    // The order of the addTab calls fixes the tab numbers 0, 1 and 2 that InitialiserAffichage
    // uses for titles and visibility. The titles stay empty until then.
    PageControlSecurite->addTab(TabSheetTouteConnexion, QString());

    TabSheetVoirLesConnexions = new QWidget();
    TabSheetVoirLesConnexions->setObjectName(QStringLiteral("TabSheetVoirLesConnexions"));
    new QVBoxLayout(TabSheetVoirLesConnexions);
    PageControlSecurite->addTab(TabSheetVoirLesConnexions, QString());
    TabSheetJournalEvenements = new QWidget();
    TabSheetJournalEvenements->setObjectName(QStringLiteral("TabSheetJournalEvenements"));
    new QVBoxLayout(TabSheetJournalEvenements);
    PageControlSecurite->addTab(TabSheetJournalEvenements, QString());
    // Connected last, so that setting the slider's first value and adding the tabs call no handler
    // on a page still being built.
    connect(TrackBarNiveauSecurite, &QSlider::valueChanged, this, [this] { ChangerLeNiveauDeSecurite(); });
    connect(PageControlSecurite, &QTabWidget::currentChanged, this, [this](int AIndex) { PageControlSecuriteChange(AIndex); });
}

void TFicheParametreSecuriteClientServeur::LabelReglesMotsDePasseClick(QObject*)
{
    if (OuvrirReglesMotsDePasse) OuvrirReglesMotsDePasse();
}

TFicheParametreSecuriteClientServeur::~TFicheParametreSecuriteClientServeur()
{
    // The derived destructor has already run at this point; with the flag down, a late change
    // coming from a child widget is no longer sent to the server.
    FNotifieur = false;
}

QList<TVWSkinListe*> TFicheParametreSecuriteClientServeur::Listes() const
{
    QList<TVWSkinListe*> l{ListeAdressesPrivilegieesClient, ListeAdressesControleesOuInterditesClient};
    for (TVWSkinListe* a : ListesApplications) l << a;
    return l;
}

// Tells which parameter a list edits at this moment. The second address list answers controlled
// when addresses are forbidden by default, and forbidden when they are controlled by default. One
// widget thus serves two separate editions, and changing the mode loses neither. The other lists
// answer from their property, and a null list gives the value of ordinal 0.
P TFicheParametreSecuriteClientServeur::Tag(const TVWSkinListe* AListe) const
{
    if (AListe == ListeAdressesControleesOuInterditesClient)
        return RadioButtonInterdireParDefaut->isChecked() ? P::ParametreSecurite_AdresseControlee : P::ParametreSecurite_AdresseInterdite;
    return P(AListe ? AListe->property(ProprieteTag).toInt() : 0);
}

// Call it once, since each call creates and adds new frames. The frames come before
// InitialiserAffichage because that one may already fill the control panel. ACache and
// AInformation may be null as far as loading and captions go: the page then shows default values.
void TFicheParametreSecuriteClientServeur::Initialiser(TGestionCacheParametresSecurite* ACache, IInformationApplication* AInformation,
                                                       ISessionsClientsHttp* ASessions, IAttente* AAttente, TypeGenresApplication AGenres,
                                                       const QString& AIdentifiantAide, bool APanneauSeul)
{
    Cache = ACache;
    FInformation = AInformation;
    Genres = AGenres;
    PanneauSeul = APanneauSeul;
    PanneauControle = new TFrameCP_PanneauControleSecuriteClientServeur(TabSheetVoirLesConnexions);
    TabSheetVoirLesConnexions->layout()->addWidget(PanneauControle);
    // When the panel is shown alone, a refresh has the cache read the server again first; on the
    // full page it only redraws from the cache.
    PanneauControle->SurRafraichir = [this] {
        if (PanneauSeul && Cache) Cache->Actualiser();
        if (PanneauControle) PanneauControle->ChargerDepuisCache(Cache);
    };
    PanneauControle->SurViderListeIPSuspendues = [this] {
        if (!Cache) return;
        Cache->EffacerBlackList();
        // the freed addresses as the server holds them now
        try {
            // A failure here is swallowed so that the panel below is still redrawn, with whatever
            // the cache holds.
            Cache->Actualiser();
        } catch (const Exception&) {
        }
        if (PanneauControle) PanneauControle->ChargerDepuisCache(Cache);
    };
    FrameJournal = new TFrameJournalDesEvenements(TabSheetJournalEvenements);
    TabSheetJournalEvenements->layout()->addWidget(FrameJournal);
    // The page passes itself as the journal's source, with the one category SECURITE; GetJournal
    // is the method that answers such requests.
    FrameJournal->Initialiser(this, {QStringLiteral("SECURITE")}, AInformation, ASessions, AAttente);
    InitialiserAffichage();
    OkTPanelTitre->setProperty("IdentifiantAide", AIdentifiantAide);
}

void TFicheParametreSecuriteClientServeur::InitialiserAffichage()
{
    OkTPanelTitre->setText(QStringLiteral(" ") + LoadResString(SPsTitre));
    LabelReglesMotsDePasse->SetCaption(LoadResString(SPsReglesMotsDePasse));
    // The opener has to be set before Initialiser is called: the link is shown only if there is
    // one, and its visibility is not looked at again later.
    LabelReglesMotsDePasse->setVisible(bool(OuvrirReglesMotsDePasse));
    OkTPanelTitre->setVisible(!PanneauSeul);
    static_cast<QGroupBox*>(GroupBoxNiveauSecurite)->setTitle(LoadResString(SPsNiveau));
    LabelsNiveaux[0]->setText(LoadResString(SPsDesactive));
    LabelsNiveaux[1]->setText(LoadResString(SPsFaible));
    LabelsNiveaux[2]->setText(LoadResString(SPsMoyen));
    LabelsNiveaux[3]->setText(LoadResString(SPsEleve));
    PageControlSecurite->setTabText(0, LoadResString(SPsGestionAdresses));
    PageControlSecurite->setTabText(1, LoadResString(SPsVoirConnexions));
    PageControlSecurite->setTabText(2, LoadResString(SPsJournal));
    // The last four boxes stand alone in their panels and need a full sentence. The first four sit
    // in a row under a common label, so the application's name is enough.
    for (size_t i = 4; i < NombreCases; ++i) CasesInterdiction[i]->SetCaption(LoadResString(SPsInterdireClient));
    CasesInterdiction[0]->SetCaption(LoadResString(SPsClientMD));
    CasesInterdiction[1]->SetCaption(LoadResString(SPsNetMD));
    CasesInterdiction[2]->SetCaption(LoadResString(SPsServiceWebMD));
    CasesInterdiction[3]->SetCaption(LoadResString(SPsEchangeMD));
    RadioButtonInterdireParDefaut->setText(LoadResString(SPsInterdireTout));
    RadioButtonControlerParDefaut->setText(LoadResString(SPsControlerTout));
    LabelAdressesPrivilegiees->setText(LoadResString(SPsPrivilegiees));
    LabelInfoPrivilegiees->setText(LoadResString(SPsInfoPrivilegiees));
    CheckBoxAdresseApplication->SetCaption(LoadResString(SPsFiltrage));
    const bool md = !FInformation || FInformation->GetProduit() == TypeProduitVelloriaWorks::PVW_MD;
    LabelsAutoriser[0]->setText(LoadResString(SPsAutoriserServeur));
    LabelsAutoriser[1]->setText(LoadResString(md ? SPsAutoriserNetMD : SPsAutoriserNetAutre));
    LabelsAutoriser[2]->setText(Format(LoadResString(SPsAutoriserRelais), {FInformation ? FInformation->GetNomProduit() : QString()}));
    LabelsAutoriser[3]->setText(LoadResString(SPsAutoriserServiceWeb));
    LabelsAutoriser[4]->setText(LoadResString(SPsAutoriserEchange));
    LabelInterdireCesAdressesPour->setText(LoadResString(SPsInterdirePour) + QStringLiteral(" :"));
    bool uneApplication = false;
    // Panels outside Genres are hidden but not dropped: their lists and boxes are still loaded,
    // and their values go back to the server with the rest at each save.
    for (size_t i = 0; i < 5; ++i) {
        PanelsApplications[i]->setVisible(Genres.Contient(GenresApplications[i]));
        uneApplication = uneApplication || Genres.Contient(GenresApplications[i]);
    }
    GroupBoxAdresseApplications->setVisible(uneApplication);
    CheckBoxAdresseApplication->setVisible(uneApplication);
    // Columns first, then values, then row counts, which ActualiserModeFiltrage takes from the
    // blocks just loaded. FNotifieur is raised only after that; raised earlier, filling the page
    // could send settings to the server.
    InitialiserListes();
    ChargerParametres();
    ActualiserModeFiltrage();
    FNotifieur = true;
    PageControlSecurite->setTabVisible(0, !PanneauSeul);
    if (PanneauSeul) {
        PageControlSecurite->setCurrentWidget(TabSheetVoirLesConnexions);
        // Called outright because Qt sends currentChanged only when the current tab differs, and
        // hiding tab 0 may already have moved the selection here.
        ActualiserPanneauControle();
    } else {
        PageControlSecurite->setCurrentWidget(TabSheetTouteConnexion);
    }
    Actualiser();
}

void TFicheParametreSecuriteClientServeur::InitialiserListes()
{
    for (TVWSkinListe* l : Listes()) {
        l->SetLibelleCreationLong(LoadResString(SPsAjouterBloc));
        // Emptying the columns first keeps a repeated call from adding a second one to the same
        // list.
        l->ViderColonnes();
        new TInfoColonneListeCommune(l, this);
        l->AppliquerColonnes();
        l->SurCreation = [this](QObject*) {
            Notifier();
            return false;
        };
        l->SurSuppression = [this, l](QObject*) { ListesSurSuppression(l); };
        // The grid speaks in rows while ListesSurAccederHint expects a block index, hence the
        // subtraction. The list pointer is captured by value, since l changes at each turn of the
        // loop.
        l->SurAccederHint = [this, l](QObject*, int32_t, int32_t ARow, const QString&, int32_t&) {
            return ListesSurAccederHint(l, ARow - l->GetFixedRows());
        };
        l->SurForcerHint = [](QObject*, int32_t, const QString&) { return true; };
    }
}

void TFicheParametreSecuriteClientServeur::Actualiser()
{
    // A refresh that arrives during an entry is dropped, not queued, because reloading would
    // replace the editions while the user is working on them. The next refresh catches up.
    if (TSingletonGestionSaisies::EstEnSaisie()) return;
    ChargerParametres();
    ActualiserModeFiltrage();
}

// Replaces the widgets' values and the editions with what the server holds. Row counts, texts and
// enabled states are not touched here, so a caller must follow with ActualiserModeFiltrage.
void TFicheParametreSecuriteClientServeur::ChargerParametres()
{
    int32_t niveau = 0;
    bool filtrage = false, interdiction = false;
    TypeParametreInterdictionApplication applications;
    TypePlagesIpBlacklistage plages{};
    RefPtr<IServiceSecuriteServeurTCP> service;
    bool lu = false;
    if (Cache && Cache->TryGetServiceSecurite(service)) {
        try {
            service->GetParametres(niveau, filtrage, interdiction, applications, plages);
            // Set only once the call has returned, so an exception on the way leaves it false.
            lu = true;
        } catch (const Exception&) {
            // a server that does not answer: its lists show empty, nothing is written
        }
    }
    if (!lu) {
        // The call may have filled some of these variables before it failed. They are all reset,
        // so that a half-read set is not shown as the server's settings.
        niveau = 0;
        filtrage = interdiction = false;
        applications = {};
        plages = {};
    }
    for (size_t i = 0; i < Editions.size(); ++i) {
        // Starting from a fresh edition drops the old names and hints. The ranges must be in place
        // before the display data is built from them. Index i is the same parameter in plages and
        // in Editions, and saving relies on that too.
        Editions[i] = TypeEditionBlocsIp{};
        Editions[i].PlagesIp = plages[i];
        Editions[i].ConstruireDonneesAffichage();
    }
    InterdictionLue = applications.FValeur;
    // The former value is put back, not simply true: during the first load the flag must stay down
    // until InitialiserAffichage raises it.
    const bool notifieur = FNotifieur;
    FNotifieur = false;
    // A level of 0 shows as 1 and a level of 7 would show as 4. The slider holds the clamped
    // value, and that is what the next save sends.
    TrackBarNiveauSecurite->setValue(std::clamp(niveau, 1, 4));
    // Qt sends valueChanged only when the value differs. On a first load at level 1 the slider
    // does not move, and without this direct call the level's title and texts would stay empty.
    ChangerLeNiveauDeSecurite();
    for (size_t i = 0; i < NombreCases; ++i)
        TVWCustomRadioCheck::SetCheckedSansClick(CasesInterdiction[i], applications.EstInterdit(PairesCases[i].first, PairesCases[i].second));
    TVWCustomRadioCheck::SetCheckedSansClick(CheckBoxAdresseApplication, filtrage);
    // True ticks the mode that controls addresses by default, false the one that forbids them. Qt
    // will not uncheck the checked button of an exclusive pair, but checking one unchecks the
    // other, so these two lines end with the right button whatever the state before.
    RadioButtonControlerParDefaut->setChecked(interdiction);
    RadioButtonInterdireParDefaut->setChecked(!interdiction);
    FNotifieur = notifieur;
}

void TFicheParametreSecuriteClientServeur::SurModificationCheckBox(QObject*)
{
    Notifier();
}

void TFicheParametreSecuriteClientServeur::SurCheckBoxClick(QObject*)
{
    ActualiserModeFiltrage();
    Notifier();
}

// Handlers call this and not SurModificationDonnees, so that a single flag can hold back the
// writes while values are being loaded.
void TFicheParametreSecuriteClientServeur::Notifier()
{
    if (FNotifieur) SurModificationDonnees();
}

// Sends the full set whichever widget changed, in four separate calls to the service. They do not
// form one transaction: if the third fails, the blocks and the level have already been accepted.
void TFicheParametreSecuriteClientServeur::SurModificationDonnees()
{
    DernierRefus.clear();
    RefPtr<IServiceSecuriteServeurTCP> service;
    if (!Cache || !Cache->TryGetServiceSecurite(service)) return;
    // from the value read: a bit without a box (or set by another tool) is kept
    TypeParametreInterdictionApplication applications;
    applications.FValeur = InterdictionLue;
    for (size_t i = 0; i < NombreCases; ++i)
        applications.SetInterdit(PairesCases[i].first, PairesCases[i].second, CasesInterdiction[i]->Checked());
    TypePlagesIpBlacklistage plages{};
    // The blocks come from Editions, which the dialog and the deletion change in place; the grids
    // only draw them. Lists that are hidden or disabled are therefore sent as well.
    for (size_t i = 0; i < Editions.size(); ++i) plages[i] = Editions[i].PlagesIp;
    // Moved forward before each call, so that the catch can name the step that was running.
    // Keeping a pointer puts off loading the text until there is a refusal to report.
    const TResourceString* etape = &SPsRefusBlocs;
    try {
        service->SetPlagesIpBlacklistage(plages);
        etape = &SPsRefusNiveau;
        service->SetNiveauSecurite(TrackBarNiveauSecurite->value());
        etape = &SPsRefusOptions;
        service->SetOptionsSecurite(CheckBoxAdresseApplication->Checked(), RadioButtonControlerParDefaut->isChecked());
        etape = &SPsRefusApplications;
        service->SetInterdictionApplication(applications);
        // Taken up only after the server has accepted it, so the next save starts from bits the
        // server is known to hold.
        InterdictionLue = applications.FValeur;
        Cache->Actualiser();
        ActualiserModeFiltrage();
    } catch (const Exception& e) {
        // part of the set may be applied: what the server holds now is shown, not what was asked
        DernierRefus = Format(LoadResString(SPsRefus), {e.Message(), LoadResString(*etape)});
        MessageInformation(DernierRefus, QString());
        try {
            Cache->Actualiser();
        } catch (const Exception&) {
        }
        // This cannot loop back into a save, because ChargerParametres lowers FNotifieur while it
        // moves the slider. If the settings cannot be read either, the page falls back to default
        // values.
        ChargerParametres();
        ActualiserModeFiltrage();
    }
}

void TFicheParametreSecuriteClientServeur::ActualiserModeFiltrage()
{
    // Turning the filter off greys the application lists, labels and boxes without emptying them,
    // so their contents are still sent and come back when the filter is turned on again.
    const bool filtrage = CheckBoxAdresseApplication->Checked();
    for (size_t i = 0; i < 5; ++i) {
        ListesApplications[i]->setEnabled(filtrage);
        LabelsAutoriser[i]->setEnabled(filtrage);
    }
    for (TVWCheckBox* c : CasesInterdiction) c->setEnabled(filtrage);
    LabelInterdireCesAdressesPour->setEnabled(filtrage);
    // Tag tests this same button, so the title and note of the second address list change together
    // with the blocks it shows. A new mode would have to be handled in both places.
    if (RadioButtonInterdireParDefaut->isChecked()) {
        LabelInfoFonctionnementMode->setText(LoadResString(SPsModeInterdire));
        LabelAdressesControlees->setText(LoadResString(SPsControlees));
        LabelInfoControlees->setText(LoadResString(SPsInfoControlees));
    } else {
        LabelInfoFonctionnementMode->setText(LoadResString(SPsModeControler));
        LabelAdressesControlees->setText(LoadResString(SPsInterdites));
        LabelInfoControlees->setText(LoadResString(SPsInfoInterdites));
    }
    // Comes last because a mode change gives the second list another edition: with 4 controlled
    // blocks and 1 forbidden, switching to control by default takes it from 4 rows to 1.
    AjusterNombresLignes();
}

void TFicheParametreSecuriteClientServeur::AjusterNombresLignes()
{
    // The count alone is not enough: two editions may hold the same number of different blocks,
    // and Invalidate has the grid redraw them.
    for (TVWSkinListe* l : Listes()) {
        l->AffecterNombreLignes(Edition(Tag(l)).NombreBlocsIp, 0, 0);
        l->Invalidate();
    }
}

// Serves both the user's move of the slider and a load. It ends with Notifier, which writes in the
// first case and does nothing in the second, when the flag is down.
void TFicheParametreSecuriteClientServeur::ChangerLeNiveauDeSecurite()
{
    const int32_t n = TrackBarNiveauSecurite->value();
    // The previous level is not remembered, so all the labels lose their bold and colour before
    // the current one is marked.
    for (QLabel* l : LabelsNiveaux) {
        QFont f = l->font();
        f.setBold(false);
        l->setFont(f);
        l->setStyleSheet(QString());
    }
    const QString titres[4] = {LoadResString(SPsDesactive), LoadResString(SPsNiveauFaible), LoadResString(SPsNiveauMoyen),
                               LoadResString(SPsNiveauEleve)};
    // The arrays start at 0 and the levels at 1: for n = 3 the title is titres[2] and
    // LabelsNiveaux[2] goes bold, while TextesNiveauSecurite takes the level itself.
    LabelTitreTexteNiveauSecurite->setText(titres[n - 1]);
    LabelsNiveaux[0]->setStyleSheet(n == 1 ? QStringLiteral("color: #FF0000;") : QString());
    const auto textes = TextesNiveauSecurite(n);
    for (size_t i = 0; i < 3; ++i) LabelsTexteNiveau[i]->setText(QStringLiteral("- ") + textes[i]);
    QFont f = LabelsNiveaux[size_t(n - 1)]->font();
    f.setBold(true);
    LabelsNiveaux[size_t(n - 1)]->setFont(f);
    Notifier();
}

void TFicheParametreSecuriteClientServeur::PageControlSecuriteChange(int AIndex)
{
    QWidget* page = PageControlSecurite->widget(AIndex);
    GroupBoxNiveauSecurite->setVisible(page == TabSheetTouteConnexion);
    // The panel is filled again each time its tab becomes current, so it follows the cache and not
    // the state at the page's opening.
    if (page == TabSheetVoirLesConnexions) ActualiserPanneauControle();
}

void TFicheParametreSecuriteClientServeur::ActualiserPanneauControle()
{
    if (PanneauControle) PanneauControle->ChargerDepuisCache(Cache);
}

void TFicheParametreSecuriteClientServeur::EditerBloc(TVWSkinListe* AListe, int32_t ARang)
{
    // The edition is passed by reference and changed in place; a rank equal to its number of
    // blocks asks for a new one. A cancelled dialog leaves here, before any redraw or write.
    if (!EditerBlocIp || !EditerBlocIp(Edition(Tag(AListe)), ARang)) return;
    AjusterNombresLignes();
    Notifier();
}

void TFicheParametreSecuriteClientServeur::ListesSurSuppression(TVWSkinListe* AListe)
{
    // These are grid rows with the titles counted in: with two fixed rows, selecting row 4 removes
    // block 2.
    const TypeEnsemble<uint32_t> rangs = AListe->GetLignesSelectionnees();
    if (rangs.Count() == 0) return;
    // only the first selected block goes
    Edition(Tag(AListe)).SupprimerBlocIp(int32_t(rangs[0]) - AListe->GetFixedRows());
    // The rows below move up after a deletion. A selection left in place would then point at the
    // next block, and a second deletion would take that one.
    AListe->ViderSelection();
    AjusterNombresLignes();
    Notifier();
}

QString TFicheParametreSecuriteClientServeur::ListesSurAccederHint(TVWSkinListe* AListe, int32_t ARang) const
{
    const TypeEditionBlocsIp& e = const_cast<TFicheParametreSecuriteClientServeur*>(this)->Edition(Tag(AListe));
    // A title row or the creation line falls outside the blocks and gets an empty hint.
    return ARang >= 0 && ARang < e.NombreBlocsIp ? e.HintsBlocsIp.value(ARang) : QString();
}

// Gives an empty document when there is no cache or no journal service. An exception raised by the
// call itself is not caught here and goes on to the caller.
TDocumentDOM TFicheParametreSecuriteClientServeur::GetJournal(const QStringList& ACategories, int32_t AIndiceJournal)
{
    RefPtr<IServiceFournisseurJournalEvenements> service;
    if (!Cache || !Cache->TryGetServiceJournal(service)) return {};
    // bounded and without network, DTD or entities, as every journal from a server
    return LireDocumentJournal(service->GetJournal(TTableauOuvert<QString>(ACategories), AIndiceJournal));
}

// ---------------------------------------------------------------- the data server's page

TFicheParametreSecuriteClientServeurAS::TFicheParametreSecuriteClientServeurAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite,
                                                                               ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                                               uint32_t AOptions, const QString& ANomFiche)
    : inherited(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("TFicheParametreSecuriteClientServeurAS"));
    setProperty("Options", AOptions);
    auto* cache = AEntite ? AEntite->GetObjet<TGestionCacheParametresSecurite>() : nullptr;
    // the rules are the user base's: the server's replica of it, on the session the entity opened
    OuvrirReglesMotsDePasse = [this] {
        TGestionASBaseUTI* client = FEntite ? GetGestionASBaseUTI(FEntite) : nullptr;
        AfficherReglesSecuriteMotsDePasse(client ? client->GetGestionBase() : nullptr, FEntite ? FEntite->InformationApplication.Get() : nullptr,
                                          FEntite ? FEntite->GetGestionSessions() : nullptr);
    };
    // These three kinds leave the server and relay panels hidden on this page.
    Initialiser(cache, AEntite ? AEntite->InformationApplication.Get() : nullptr, ASessions, AAttente,
                TypeGenresApplication{G::GAV_ServeurHttp, G::GAV_ServiceWeb, G::GAV_ClientEchangeData}, ANomFiche, false);
    // The panel exists only once Initialiser has run, hence its place here. Joining the entity's
    // refresh comes last, when the page is complete and can be reloaded.
    if (PanneauControle) PanneauControle->ServeurLocal = AEntite && AEntite->EstLocal;
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

// Runs before the base destructor, so the entity lets go of the page while the base part is still
// whole.
TFicheParametreSecuriteClientServeurAS::~TFicheParametreSecuriteClientServeurAS()
{
    // out of the refresh first: a queued refresh never reaches a page being freed
    if (FEntite) FEntite->RetirerActualisable(this, false);
}

QWidget* TInstanciateurFrameParametreSecuriteClientServeurAS::CreerFrame(QWidget* AOwner)
{
    // The cast is not checked: the stored entity must be of this type, as it is when the object
    // comes from DeclarerPageParametresSecurite. AOwner becomes the parent of the page and frees
    // it.
    return new TFicheParametreSecuriteClientServeurAS(AOwner, static_cast<TGestionServeurAdministreServeurMD*>(FEntite), FSessions.Get(),
                                                      FAttente.Get(), FOptions, FNomFiche);
}

void DeclarerPageParametresSecurite()
{
    // Registering builds no page. The function runs when it is called with an entity, which must
    // not be null, and takes that entity's sessions and wait object at that moment; the page
    // itself comes later, from CreerFrame.
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("PARAMETRESSECURITE"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameParametreSecuriteClientServeurAS>(
            AEntite, AEntite->SessionsHttp.Get(), AEntite->Attente.Get(), 65616u, QStringLiteral("MFicheParametresSecurite")));
    });
}
