/*
 * Shows and edits the publication settings of one server record: its published name, its internal
 * address, host name and port for one or several network cards, and its public address and port.
 * AfficherServeur reads the record and derives visibility, captions, choices, rights and the
 * address list from it. A field edit goes from the event filter through ClicChamp to a handler,
 * which takes the entry, sends it through Appeler and usually reads the record again to show what
 * is stored. FNumero, FEtat and FDroit carry the displayed server, its state and the right to edit
 * between these steps.
 */
#include "console/dataservers/FrameParametresPublicationServeurDonnees.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/dataservers/ContenuAffAdresseIP.h"
#include "console/dataservers/SaisiePortTCP.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/TypeEnsemble.h"
#include "network/AdressesIp.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

VW_RESOURCESTRING(SPubliLabelNomPublication, "Nom de publication du planning :");
VW_RESOURCESTRING(SPubliPortEcoute, "Port d'écoute :");
VW_RESOURCESTRING(SPubliReseauInterne, "Pour une connexion directe à ce serveur de planning depuis le réseau interne");
VW_RESOURCESTRING(SPubliAccesExterieur, "Pour une connexion directe à ce serveur de planning depuis l'extérieur");
VW_RESOURCESTRING(SPubliNom, "Nom");
VW_RESOURCESTRING(SPubliEcouterSur, "Écouter sur :");
VW_RESOURCESTRING(SPubliAdresseIP, "Adresse IP :");
VW_RESOURCESTRING(SPubliUniquementAdresse, "Uniquement l'adresse :");
VW_RESOURCESTRING(SPubliToutesLesAdresses, "Toutes les adresses");
VW_RESOURCESTRING(SPubliPasDeBase, "Vous devez être connecté au contrôleur pour accéder à ces informations.");
VW_RESOURCESTRING(SPubliServeurInconnu, "Ce planning n'est pas enregistré dans la base des utilisateurs du contrôleur.");
VW_RESOURCESTRING(SPubliServeurUtilise, "Ce serveur est utilisé, l'adresse IP et le nom ne sont plus modifiables.");
VW_RESOURCESTRING(SPubliServeurEnService, "Ce serveur est en service, il n'est plus modifiable.");
VW_RESOURCESTRING(SPubliUneCarte, "Une seule carte réseau sur le poste abritant \"%s\"");
VW_RESOURCESTRING(SPubliPlusieursCartes, "Plusieurs cartes réseaux sur le poste abritant \"%s\"");
VW_RESOURCESTRING(SPubliAdressePublique, "Adresse publique (IP ou nom) du poste abritant");
VW_RESOURCESTRING(SPubliModificationImpossible, "Modification impossible !");
VW_RESOURCESTRING(SPubliNomPublicationVide, "Le nom de publication doit être renseigné");
VW_RESOURCESTRING(SPubliNomPublicationNonModifie, "Le nom de publication n'a pas pu être modifié");
VW_RESOURCESTRING(SPubliPortNonModifie, "Impossible de modifier le port d'écoute TCP du serveur.");
VW_RESOURCESTRING(SPubliNomPosteNonModifie, "Impossible de modifier le nom du poste");
VW_RESOURCESTRING(SPubliAdresseNonModifiee, "Impossible de modifier l'adresse du serveur.");
VW_RESOURCESTRING(SPubliAdresseIPNonValide, "Cette adresse IP n'est pas valide !");
// The placeholder takes the first local address, the one that is kept. The variant below serves a
// record that has a listening address but no local address to name.
VW_RESOURCESTRING(SPubliConfirmerUneCarte,
                  "Le serveur écoutera sur toutes les adresses du poste et ne gardera que l'adresse locale %s.\r\n"
                  "Confirmez-vous le passage à une seule carte réseau ?");
VW_RESOURCESTRING(SPubliConfirmerUneCarteSansAdresse,
                  "Le serveur écoutera sur toutes les adresses du poste.\r\nConfirmez-vous le passage à une seule carte réseau ?");
VW_RESOURCESTRING(SPubliTitreUneCarte, "Une seule carte réseau");

namespace {

// Length limit passed for every text entry of the page, addresses and names alike.
constexpr int32_t LongueurMaxTextePublication = 100;

// Drops blanks inside the text as well as at its ends, unlike trimmed(): "1 2 . 3 " gives "12.3".
// It is meant for addresses; a name would lose its inner spaces.
QString TexteSansBlancs(const QString& ATexte)
{
    QString r;
    for (const QChar c : ATexte)
        if (!c.isSpace()) r.append(c);
    return r;
}

// The port a field shows when it reads as one of 1 to 65535 (a number or a service name), else 0.
uint16_t PortAffiche(const QString& ATexte)
{
    uint16_t port = 0;
    switch (TryChaineEnPortTcp(ATexte, port)) {
    case TypeClassePortTcp::CPT_Reserve:
    case TypeClassePortTcp::CPT_Enregistre:
    case TypeClassePortTcp::CPT_Dynamique: return port;
    default: return 0;
    }
}

// Either family will do. The parsed values are thrown away because the service receives the
// address as text.
bool EstAdresseIpSaisie(const QString& ATexte)
{
    TypeIpv4 v4{};
    TypeIpv6 v6{};
    return TryChaineEnAdresseIpv4(ATexte, v4) || TryChaineEnAdresseIpv6(ATexte, v6);
}

// The Qt parent owns the widget, here and in the helpers below, so the destructor has no panel,
// label, radio or field to delete.
TVWSkinPanel* PanneauPublication(QWidget* AParent, const char* ANom)
{
    auto* p = new TVWSkinPanel(AParent);
    p->setObjectName(QString::fromLatin1(ANom));
    return p;
}

TVWLabel* LibellePublication(QWidget* AParent, const char* ANom)
{
    auto* l = new TVWLabel(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->SetAutoSize(true);
    return l;
}

TVWRadioButton* RadioPublication(QWidget* AParent, const char* ANom)
{
    auto* r = new TVWRadioButton(AParent);
    r->setObjectName(QString::fromLatin1(ANom));
    return r;
}

// Reached from the keyboard too: Space, Enter or F2 opens its editor.
TVWPanelEdit* ChampPublication(QWidget* AParent, const char* ANom, QObject* AFiltre, int32_t ALargeur)
{
    auto* e = new TVWPanelEdit(AParent);
    e->setObjectName(QString::fromLatin1(ANom));
    e->setFixedHeight(21);
    // A width of 0 leaves the field to its layout, as for the published name and the host name of
    // the several-cards panel.
    if (ALargeur > 0) e->setFixedWidth(ALargeur);
    e->setCursor(Qt::PointingHandCursor);
    e->setFocusPolicy(Qt::StrongFocus);
    // This filter is what makes the field react: clicks and keys reach the page's eventFilter,
    // which passes them to ClicChamp. AFiltre must therefore be the page.
    e->installEventFilter(AFiltre);
    return e;
}

QHBoxLayout* LignePublication(QBoxLayout* AColonne)
{
    auto* l = new QHBoxLayout();
    l->setSpacing(5);
    AColonne->addLayout(l);
    return l;
}

// Building the layout on AParent also installs it there, and a Qt widget takes only one layout, so
// this is called once per panel.
QVBoxLayout* ColonnePublication(QWidget* AParent, int32_t AMarge = 6)
{
    auto* c = new QVBoxLayout(AParent);
    c->setContentsMargins(AMarge, AMarge, AMarge, AMarge);
    c->setSpacing(4);
    return c;
}

} // namespace

// Builds the fixed controls and reads nothing from the record. The address list is left out
// because it needs a content object, which AfficherServeur makes at the first record found. A
// derived class has to start that first display itself.
TFrameParametresPublicationServeurDonnees::TFrameParametresPublicationServeurDonnees(QWidget* AOwner,
                                                                                   IGestionBaseUtilisateurs* ASource)
    : inherited(AOwner), FSource(ASource)
{
    setObjectName(QStringLiteral("TFrameParametresPublicationServeurDonnees"));
    auto* page = ColonnePublication(Contenu(), 8);
    page->setSpacing(10);

    PanelNomPublication = PanneauPublication(Contenu(), "PanelNomPublication");
    {
        auto* c = ColonnePublication(PanelNomPublication);
        auto* l = LignePublication(c);
        LabelNomPublication = LibellePublication(PanelNomPublication, "LabelNomPublication");
        l->addWidget(LabelNomPublication);
        ImageExplication = new QLabel(PanelNomPublication);
        ImageExplication->setObjectName(QStringLiteral("ImageExplication"));
        l->addWidget(ImageExplication);
        l->addStretch(1);
        EditNomPublication = ChampPublication(PanelNomPublication, "EditNomPublication", this, 0);
        c->addWidget(EditNomPublication);
    }
    page->addWidget(PanelNomPublication);

    PanelReseauInterne = PanneauPublication(Contenu(), "PanelReseauInterne");
    {
        auto* c = ColonnePublication(PanelReseauInterne);
        LabelReseauInterne = LibellePublication(PanelReseauInterne, "LabelReseauInterne");
        c->addWidget(LabelReseauInterne);

        PanelUneCarteReseau = PanneauPublication(PanelReseauInterne, "PanelUneCarteReseau");
        {
            auto* c1 = ColonnePublication(PanelUneCarteReseau, 2);
            LabelUneCarteReseau = LibellePublication(PanelUneCarteReseau, "LabelUneCarteReseau");
            RBUneCarteReseau = RadioPublication(PanelUneCarteReseau, "RBUneCarteReseau");
            // Both card radios carry index 1 although they sit in different panels. The click
            // handlers also uncheck the opposite radio themselves.
            RBUneCarteReseau->SetGroupeIndex(1);
            c1->addWidget(LabelUneCarteReseau);
            c1->addWidget(RBUneCarteReseau);
            auto* haut = LignePublication(c1);
            haut->addSpacing(20);
            Label1CRAdresseIP = LibellePublication(PanelUneCarteReseau, "Label1CRAdresseIP");
            Edit1CRAdresseIP = ChampPublication(PanelUneCarteReseau, "Edit1CRAdresseIP", this, 200);
            Label1CRNom = LibellePublication(PanelUneCarteReseau, "Label1CRNom");
            Edit1CRNom = ChampPublication(PanelUneCarteReseau, "Edit1CRNom", this, 200);
            haut->addWidget(Label1CRAdresseIP);
            haut->addWidget(Edit1CRAdresseIP);
            haut->addSpacing(10);
            haut->addWidget(Label1CRNom);
            haut->addWidget(Edit1CRNom);
            haut->addStretch(1);
            auto* bas = LignePublication(c1);
            bas->addSpacing(20);
            Label1CRPort = LibellePublication(PanelUneCarteReseau, "Label1CRPort");
            Edit1CRPort = ChampPublication(PanelUneCarteReseau, "Edit1CRPort", this, 80);
            bas->addWidget(Label1CRPort);
            bas->addWidget(Edit1CRPort);
            bas->addStretch(1);
        }
        c->addWidget(PanelUneCarteReseau);

        PanelPlusieursCartesReseau = PanneauPublication(PanelReseauInterne, "PanelPlusieursCartesReseau");
        {
            auto* c2 = ColonnePublication(PanelPlusieursCartesReseau, 2);
            LabelPlusieursCartesReseau = LibellePublication(PanelPlusieursCartesReseau, "LabelPlusieursCartesReseau");
            RBPlusieursCartesReseau = RadioPublication(PanelPlusieursCartesReseau, "RBPlusieursCartesReseau");
            RBPlusieursCartesReseau->SetGroupeIndex(1);
            c2->addWidget(LabelPlusieursCartesReseau);
            c2->addWidget(RBPlusieursCartesReseau);
            PanelPCRConfig = PanneauPublication(PanelPlusieursCartesReseau, "PanelPCRConfig");
            auto* config = new QHBoxLayout(PanelPCRConfig);
            config->setContentsMargins(20, 0, 0, 0);
            config->setSpacing(10);
            PanelPCRListe = PanneauPublication(PanelPCRConfig, "PanelPCRListe");
            // The list created later takes its minimum and maximum height from this panel, and its
            // 200-wide column is meant for this width of 210.
            PanelPCRListe->setFixedSize(210, 130);
            // Empty for now; AfficherServeur finds this layout again through layout() and puts the
            // list in it.
            new QVBoxLayout(PanelPCRListe);
            PanelPCRListe->layout()->setContentsMargins(0, 0, 0, 0);
            config->addWidget(PanelPCRListe);
            PanelPCRParametres = PanneauPublication(PanelPCRConfig, "PanelPCRParametres");
            {
                auto* p = ColonnePublication(PanelPCRParametres, 2);
                LabelPCREcouterSur = LibellePublication(PanelPCRParametres, "LabelPCREcouterSur");
                p->addWidget(LabelPCREcouterSur);
                RBPCRToutesLesAdresses = RadioPublication(PanelPCRParametres, "RBPCRToutesLesAdresses");
                p->addWidget(RBPCRToutesLesAdresses);
                auto* u = LignePublication(p);
                RBPCRUniquementAdresse = RadioPublication(PanelPCRParametres, "RBPCRUniquementAdresse");
                CBPCRUniquementAdresse = new TVWComboBox(PanelPCRParametres);
                CBPCRUniquementAdresse->setObjectName(QStringLiteral("CBPCRUniquementAdresse"));
                CBPCRUniquementAdresse->setMinimumWidth(180);
                u->addWidget(RBPCRUniquementAdresse);
                u->addWidget(CBPCRUniquementAdresse);
                u->addStretch(1);
                auto* n = LignePublication(p);
                LabelPCRNom = LibellePublication(PanelPCRParametres, "LabelPCRNom");
                EditPCRNom = ChampPublication(PanelPCRParametres, "EditPCRNom", this, 0);
                n->addWidget(LabelPCRNom);
                n->addWidget(EditPCRNom, 1);
                auto* po = LignePublication(p);
                LabelPCRPortEcoute = LibellePublication(PanelPCRParametres, "LabelPCRPortEcoute");
                EditPCRPortEcoute = ChampPublication(PanelPCRParametres, "EditPCRPortEcoute", this, 80);
                po->addWidget(LabelPCRPortEcoute);
                po->addWidget(EditPCRPortEcoute);
                po->addStretch(1);
                p->addStretch(1);
            }
            config->addWidget(PanelPCRParametres, 1);
            c2->addWidget(PanelPCRConfig);
        }
        c->addWidget(PanelPlusieursCartesReseau);
    }
    page->addWidget(PanelReseauInterne);

    PanelAccesExterieur = PanneauPublication(Contenu(), "PanelAccesExterieur");
    {
        auto* c = ColonnePublication(PanelAccesExterieur);
        LabelAccesExterieur = LibellePublication(PanelAccesExterieur, "LabelAccesExterieur");
        c->addWidget(LabelAccesExterieur);
        auto* a = LignePublication(c);
        a->addSpacing(20);
        LabelURLPubliqueServeur = LibellePublication(PanelAccesExterieur, "LabelURLPubliqueServeur");
        EditURLServeurExterne = ChampPublication(PanelAccesExterieur, "EditURLServeurExterne", this, 250);
        a->addWidget(LabelURLPubliqueServeur);
        a->addWidget(EditURLServeurExterne);
        a->addStretch(1);
        auto* p = LignePublication(c);
        p->addSpacing(20);
        LabelPortTCPServeur = LibellePublication(PanelAccesExterieur, "LabelPortTCPServeur");
        EditTCPServeurExterne = ChampPublication(PanelAccesExterieur, "EditTCPServeurExterne", this, 80);
        p->addWidget(LabelPortTCPServeur);
        p->addWidget(EditTCPServeurExterne);
        p->addStretch(1);
    }
    page->addWidget(PanelAccesExterieur);

    PanelErreur = PanneauPublication(Contenu(), "PanelErreur");
    {
        auto* c = ColonnePublication(PanelErreur, 12);
        FLabelErreur = LibellePublication(PanelErreur, "LabelErreur");
        FLabelErreur->SetWordWrap(true);
        c->addWidget(FLabelErreur);
    }
    // Takes the place of the three settings panels when no record can be shown; AfficherServeur
    // switches between the two views.
    PanelErreur->setVisible(false);
    page->addWidget(PanelErreur);
    page->addStretch(1);

    using F = TFrameParametresPublicationServeurDonnees;
    // Connected once every control exists, because each of the two card handlers also changes the
    // controls of the other panel.
    RBPlusieursCartesReseau->OnClick = TNotifyEvent::De<&F::RBPlusieursCartesReseauClick>(this);
    RBUneCarteReseau->OnClick = TNotifyEvent::De<&F::RBUneCarteReseauClick>(this);
    RBPCRToutesLesAdresses->OnClick = TNotifyEvent::De<&F::RadioBoutonAdresseServeurClick>(this);
    RBPCRUniquementAdresse->OnClick = TNotifyEvent::De<&F::RadioBoutonAdresseServeurClick>(this);
    CBPCRUniquementAdresse->OnChange = TNotifyEventCombo::De<&F::CBPCRUniquementAdresseChange>(this);
    InitialiserTextes();
}

TFrameParametresPublicationServeurDonnees::~TFrameParametresPublicationServeurDonnees()
{
    // the list goes before its content, which would otherwise detach a list half destroyed
    if (FListe) {
        FListe->DetacherContenu();
        delete FListe;
        FListe = nullptr;
    }
    // Still null, like the list, if no record was ever found.
    if (FContenu) FContenu->Liberer();
    FContenu = nullptr;
}

// Sets the captions that do not depend on the record. Those that quote the system name are set by
// AfficherServeur at each display.
void TFrameParametresPublicationServeurDonnees::InitialiserTextes()
{
    LabelNomPublication->SetCaption(LoadResString(SPubliLabelNomPublication));
    LabelPCRPortEcoute->SetCaption(LoadResString(SPubliPortEcoute));
    LabelPortTCPServeur->SetCaption(LoadResString(SPubliPortEcoute));
    Label1CRPort->SetCaption(LoadResString(SPubliPortEcoute));
    LabelReseauInterne->SetCaption(LoadResString(SPubliReseauInterne));
    LabelAccesExterieur->SetCaption(LoadResString(SPubliAccesExterieur));
    LabelPCRNom->SetCaption(LoadResString(SPubliNom) + QStringLiteral(" : "));
    LabelPCREcouterSur->SetCaption(LoadResString(SPubliEcouterSur));
    Label1CRAdresseIP->SetCaption(LoadResString(SPubliAdresseIP));
    Label1CRNom->SetCaption(LoadResString(SPubliNom));
    RBPCRUniquementAdresse->SetCaption(LoadResString(SPubliUniquementAdresse));
    RBPCRToutesLesAdresses->SetCaption(LoadResString(SPubliToutesLesAdresses));
    if (const std::unique_ptr<TVWPngImage> image = ChargerPngRessource(QStringLiteral("EvenementInformation")))
        ImageExplication->setPixmap(QPixmap::fromImage(image->Image()));
    DisposerControles();
}

// Asked of the source at each use and not kept, so a base that appears or disappears is noticed by
// the next call. Callers must expect null.
TBaseXiUTI* TFrameParametresPublicationServeurDonnees::Base() const
{
    return FSource ? FSource->GetBaseXi() : nullptr;
}

// Number 0 stands for no server and fails without a lookup. When this returns false, AServeur must
// not be used as a record.
bool TFrameParametresPublicationServeurDonnees::LireServeur(TypeServeurDonnees& AServeur) const
{
    TBaseXiUTI* base = Base();
    return base && FNumero && base->XiServeurDonnees()->TryGetArticle(FNumero, AServeur);
}

// Replays the last number and state against the current record. A derived class that can work out
// the state again overrides this.
void TFrameParametresPublicationServeurDonnees::Actualiser()
{
    AfficherServeur(FNumero, FEtat);
    DisposerControles();
}

// Run first by the click handlers, so that an entry still open on one field is dealt with before
// another action reads or writes the record.
void TFrameParametresPublicationServeurDonnees::SortieSiEnSaisie()
{
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
}

// Redraws the whole page for one server. State 0 leaves everything editable to a user with the
// right; state 1 means in use and freezes the local addresses and the host name; state 2 means in
// service, and the field handlers refuse every edit. The order of the steps matters: the card
// radios are settled first, because the captions, the combo and the enabling that follow all read
// them.
void TFrameParametresPublicationServeurDonnees::AfficherServeur(uint32_t ANumero, uint8_t AEtat)
{
    TBaseXiUTI* base = Base();
    TypeServeurDonnees s;
    const bool trouve = base && ANumero && base->XiServeurDonnees()->TryGetArticle(ANumero, s);
    // Stored before anything else and even when the record is missing: LireServeur relies on
    // FNumero further down, and a later Actualiser can then find a record that has appeared since.
    FNumero = ANumero;
    FEtat = AEtat;
    if (!trouve) {
        // without the base, or without this server's record in it (a planning the controller
        // does not know): the settings cannot be shown, and a refresh must not raise
        PanelAccesExterieur->setVisible(false);
        PanelReseauInterne->setVisible(false);
        PanelNomPublication->setVisible(false);
        // With a base but no record, number 0 included, the server is called unknown; without a
        // base, the text asks for a connection to the controller.
        FLabelErreur->SetCaption(LoadResString(base ? SPubliServeurInconnu : SPubliPasDeBase));
        PanelErreur->SetShowCaption(false);
        PanelErreur->setVisible(true);
        // Withdrawn here because the early return skips the computation below, and a right left
        // over from the previous server would otherwise stay in force.
        FDroit = false;
        DisposerControles();
        return;
    }
    PanelErreur->setVisible(false);
    PanelAccesExterieur->setVisible(true);
    PanelReseauInterne->setVisible(true);
    PanelNomPublication->setVisible(true);
    // Made once and kept for later displays; only the content's server number and the options
    // change afterwards, in ActualiserListeAdresses.
    if (!FContenu) {
        FContenu = NewObject<TContenuAffAdresseIP>(FSource);
        FListe = TListeSelec::CreateIntegree(PanelPCRListe, this);
        FListe->setObjectName(QStringLiteral("ListeAdresses"));
        FListe->DefinirColonnes({0}, {200}, {}, {});
        FListe->DefinirColonnesEditables({0}, {0});
        FListe->DefinirLignesTitre({1});
        PanelPCRListe->layout()->addWidget(FListe);
        FListe->SetHauteurMin(PanelPCRListe->height());
        FListe->SetHauteurMax(PanelPCRListe->height());
    }
    // 3: the right to edit
    FDroit = false;
    // The right is refused by default. No provider, no user, or a user that is not a TQuiUTI all
    // end in a null cast. A super administrator has it everywhere, a data server administrator for
    // this number.
    if (auto* qui = dynamic_cast<TQuiUTI*>(FournisseurUtilisateur ? FournisseurUtilisateur() : nullptr))
        FDroit = qui->EstSuperAdministrateur() || qui->EstAdministrateurServeurDonnees(ANumero);
    ImageExplication->setVisible(AEtat != 0);
    ImageExplication->setToolTip(LoadResString(AEtat == 1 ? SPubliServeurUtilise : SPubliServeurEnService));
    // 5
    LabelUneCarteReseau->SetCaption(Format(LoadResString(SPubliUneCarte), {s.NomSysteme}));
    LabelPlusieursCartesReseau->SetCaption(Format(LoadResString(SPubliPlusieursCartes), {s.NomSysteme}));
    LabelURLPubliqueServeur->SetCaption(LoadResString(SPubliAdressePublique) + QStringLiteral(" \"") + s.NomSysteme + u'"');
    RBUneCarteReseau->SetCaption(LabelUneCarteReseau->Caption());
    RBPlusieursCartesReseau->SetCaption(LabelPlusieursCartesReseau->Caption());
    // 6
    const TypeParametresPublication& p = s.ParametresPublication;
    const qsizetype nbAdresses = p.AdressesIPLocale.size();
    // Once locked, plain labels replace the radios, since the number of cards is no longer a
    // choice.
    const bool verrouille = AEtat == 1 || AEtat == 2;
    LabelUneCarteReseau->setVisible(verrouille);
    LabelPlusieursCartesReseau->setVisible(verrouille);
    RBUneCarteReseau->setVisible(!verrouille);
    RBPlusieursCartesReseau->setVisible(!verrouille);
    // Unlocked, both panels show so that one can be chosen. Locked, only the matching one stays: 0
    // or 1 address keeps the single-card panel, 3 addresses keep the other.
    PanelUneCarteReseau->setVisible(!verrouille || nbAdresses < 2);
    PanelPlusieursCartesReseau->setVisible(!verrouille || nbAdresses > 1);
    // 7: the choice follows the record on another server or while locked
    if (ANumero != FNumeroAffiche || verrouille || !FAffiche) {
        // A refresh of the same unlocked server skips this, so an administrator who chose several
        // cards but has entered fewer than two addresses does not see the choice jump back.
        RBUneCarteReseau->SetCheckedParProgramme(nbAdresses < 2);
        RBPlusieursCartesReseau->SetCheckedParProgramme(nbAdresses > 1);
    }
    // Updated after the test above, which compares with the server displayed before.
    FNumeroAffiche = ANumero;
    FAffiche = true;
    // 8
    EditNomPublication->SetCaption(s.NomPublie);
    EditURLServeurExterne->SetCaption(p.AdressePublique);
    EditTCPServeurExterne->SetCaption(PortTcpEnChaine(p.PortTcpPublic));
    Edit1CRAdresseIP->SetCaption(QString());
    // Both panels edit the same stored host name and port, so only the chosen one shows them and
    // the other is blanked.
    if (RBUneCarteReseau->Checked()) {
        EditPCRNom->SetCaption(QString());
        EditPCRPortEcoute->SetCaption(QString());
        Edit1CRAdresseIP->SetCaption(nbAdresses ? p.AdressesIPLocale.first() : QString());
        Edit1CRPort->SetCaption(PortTcpEnChaine(p.PortTcpEcoute));
        Edit1CRNom->SetCaption(p.NomMachineLocal);
    } else {
        Edit1CRPort->SetCaption(QString());
        Edit1CRNom->SetCaption(QString());
        EditPCRNom->SetCaption(p.NomMachineLocal);
        EditPCRPortEcoute->SetCaption(PortTcpEnChaine(p.PortTcpEcoute));
    }
    // 9
    RBPCRToutesLesAdresses->SetCheckedParProgramme(p.AdresseIPEcoute.isEmpty());
    RBPCRUniquementAdresse->SetCheckedParProgramme(!p.AdresseIPEcoute.isEmpty());
    // Comes after the two radios because, with fewer than two addresses to offer, it checks "all
    // addresses" over what they were just given.
    RemplirAdressesEcoute(p.AdresseIPEcoute);
    // 10
    const bool une = RBUneCarteReseau->Checked();
    const bool plusieurs = RBPlusieursCartesReseau->Checked();
    RBUneCarteReseau->setEnabled(FDroit);
    RBPlusieursCartesReseau->setEnabled(FDroit);
    EditNomPublication->setEnabled(FDroit);
    EditURLServeurExterne->setEnabled(FDroit);
    EditTCPServeurExterne->setEnabled(FDroit);
    Edit1CRAdresseIP->setEnabled(FDroit && une);
    Edit1CRNom->setEnabled(FDroit && une);
    Edit1CRPort->setEnabled(FDroit && une);
    EditPCRNom->setEnabled(FDroit && plusieurs);
    EditPCRPortEcoute->setEnabled(FDroit && plusieurs);
    // Listening on one address needs the right, the several-cards choice, a server not in service
    // and at least two addresses. With a single address there is nothing to choose between.
    RBPCRUniquementAdresse->setEnabled(FDroit && plusieurs && AEtat != 2 && nbAdresses > 1);
    RBPCRToutesLesAdresses->setEnabled(FDroit && plusieurs && AEtat != 2);
    // Tests the radio after RemplirAdressesEcoute, which may have moved the choice to all
    // addresses.
    CBPCRUniquementAdresse->setEnabled(FDroit && plusieurs && RBPCRUniquementAdresse->Checked() && AEtat != 2);
    // 11
    ActualiserListeAdresses(AEtat);
    // Has to follow ActualiserListeAdresses, which enables the list without looking at FDroit. In
    // the reverse order a user without the right would get an active list.
    FListe->setEnabled(FDroit && (!RBUneCarteReseau->isVisible() || !une));
    FListe->Actualiser(false);
    // 12
    for (QWidget* w : std::initializer_list<QWidget*>{RBUneCarteReseau, RBPlusieursCartesReseau, LabelUneCarteReseau,
                                                      LabelPlusieursCartesReseau, LabelURLPubliqueServeur})
        AjusterLargeur(w);
    DisposerControles();
}

// Points the list at the current server and sets what may be done in it. Does nothing until
// AfficherServeur has created the list.
void TFrameParametresPublicationServeurDonnees::ActualiserListeAdresses(uint8_t AEtat)
{
    if (!FListe || !FContenu) return;
    FListe->setEnabled(!(RBUneCarteReseau->isVisible() && RBUneCarteReseau->Checked()));
    // Set before SetContenu, so that the list is given a content that already designates the right
    // server.
    FContenu->NumeroServeurDonnees = FNumero;
    using O = TypeOptionListeSelec;
    TypeOptionsListeSelec options;
    // Only state 0 offers adding, editing and deleting; in states 1 and 2 the options stay empty
    // and the addresses are just displayed.
    if (AEtat == 0) options = {O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic, O::cSelecSupprAvecInfoFantome};
    FListe->SetContenu(FContenu, options);
}

// Refills the listening address combo from the stored local addresses and selects AAdresse in it.
// The addresses keep the record's order, which RadioBoutonAdresseServeurClick relies on when it
// uses the combo's index on the stored list.
void TFrameParametresPublicationServeurDonnees::RemplirAdressesEcoute(const QString& AAdresse)
{
    // Clearing, adding and selecting can each change the current entry. Without this flag
    // CBPCRUniquementAdresseChange would send those passing values to the base as if they had been
    // chosen.
    FRemplissageCombo = true;
    CBPCRUniquementAdresse->clear();
    TypeServeurDonnees s;
    int32_t choisi = -1;
    qsizetype nombre = 0;
    // With a single card the combo stays empty, with index -1 and a count of 0.
    if (LireServeur(s) && !RBUneCarteReseau->Checked()) {
        const QList<QString>& adresses = s.ParametresPublication.AdressesIPLocale;
        nombre = adresses.size();
        for (qsizetype i = 0; i < adresses.size(); ++i) {
            CBPCRUniquementAdresse->addItem(adresses[i]);
            // The first address is the fallback and a match replaces it. For A, B, C and B sought,
            // choisi goes 0, then 1, and stays 1; for an address no longer in the list it stays 0.
            if (choisi < 0 || adresses[i] == AAdresse) choisi = int32_t(i);
        }
    }
    CBPCRUniquementAdresse->setCurrentIndex(choisi);
    FRemplissageCombo = false;
    // Fewer than two addresses leave nothing to restrict, so the choice falls back on all of them.
    if (nombre <= 1) RBPCRToutesLesAdresses->SetChecked(true);
}

void TFrameParametresPublicationServeurDonnees::AjusterLargeur(QWidget* AControle)
{
    if (!AControle || AControle->isHidden() || !AControle->parentWidget()) return;
    // The left offset is counted again on the right: in a parent 400 wide, a control at x = 10 has
    // 380. A caption that wants 420 gets the hint, one that wants 300 has it removed.
    const int32_t place = AControle->parentWidget()->width() - 2 * AControle->x();
    QString texte;
    if (auto* l = dynamic_cast<TVWLabel*>(AControle)) texte = l->Caption();
    else if (auto* r = dynamic_cast<TVWRadioButton*>(AControle)) texte = r->Caption();
    // a caption cut by a narrow page shows whole in its hint
    AControle->setToolTip(place > 0 && AControle->sizeHint().width() > place ? texte : QString());
}

void TFrameParametresPublicationServeurDonnees::DisposerControles()
{
    // the layouts place the controls; the hidden panels take no room
    if (PanelReseauInterne) PanelReseauInterne->updateGeometry();
}

// After a change in the list, brings the combo and its radio into line with the record without
// redrawing the page. Going from one address to two opens the "only this address" choice outside
// state 2; going back to one closes it.
void TFrameParametresPublicationServeurDonnees::SurModificationContenu(TListeSelec*, int32_t, int32_t)
{
    TypeServeurDonnees s;
    if (!LireServeur(s)) return;
    RemplirAdressesEcoute(s.ParametresPublication.AdresseIPEcoute);
    RBPCRUniquementAdresse->setEnabled(RBPlusieursCartesReseau->Checked() && FEtat != 2 &&
                                       s.ParametresPublication.AdressesIPLocale.size() > 1);
}

// ---------------------------------------------------------------- entries

bool TFrameParametresPublicationServeurDonnees::Saisir(TVWPanelEdit* AChamp, QString& ATexte)
{
    // When set, this hook replaces the on-screen entry. Either way ATexte goes in as the starting
    // text and comes out as the typed one, and false tells the caller to send nothing.
    if (SaisieTexte) return SaisieTexte(AChamp, ATexte);
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    return SaisirChaineSurControle(AChamp, LongueurMaxTextePublication, true, false, &ValiderParEntreeOuTab, touche, ATexte);
}

bool TFrameParametresPublicationServeurDonnees::SaisirPort(TVWPanelEdit* AChamp, uint16_t& APort)
{
    // Same contract as Saisir: APort is both the starting value and the result, and false means
    // nothing to send.
    if (SaisiePort) return SaisiePort(AChamp, APort);
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    // reserved ports pass after the check's warning; none is forbidden
    return SaisirPortTCP(APort, AChamp, AChamp->GetRectTexte(), touche, true, false, true, true, {});
}

// Common path of every write to the base: runs AAppel and turns a failure into a message and a
// false result, so the handlers need no exception handling of their own. After a failure it is up
// to the caller to bring the controls back to the stored value.
bool TFrameParametresPublicationServeurDonnees::Appeler(const std::function<void()>& AAppel, const QString& AMessage,
                                                        bool AAvecTitre)
{
    try {
        TBaseXiUTI* base = Base();
        // Checked before the call because the lambdas use Base() without testing it. The exception
        // lands in the handler below, so the missing connection is reported like any other
        // failure.
        if (!base) throw Exception(LoadResString(SPubliPasDeBase));
        AAppel();
        return true;
    } catch (const EAbort&) {
        // An abort ends quietly: the caller learns that nothing was done, but no message appears.
        return false;
    } catch (const std::exception& e) {
        // the controller's reason under the page's own message
        const QString raison = TexteException(e);
        const QString texte = raison.isEmpty() ? AMessage : AMessage + QStringLiteral("\r\n") + raison;
        MessageInformation(texte, AAvecTitre ? LoadResString(SPubliModificationImpossible) : QString());
        return false;
    }
}

// Opens the entry of an enabled field on a left button release or on one of the four keys, and
// consumes the event. Everything else, including events of a disabled field, goes on to the
// inherited filter.
bool TFrameParametresPublicationServeurDonnees::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    auto* champ = dynamic_cast<TVWPanelEdit*>(AObjet);
    if (champ && champ->isEnabled()) {
        if (AEvenement->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
            ClicChamp(champ);
            return true;
        }
        if (AEvenement->type() == QEvent::KeyPress) {
            const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
            if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_F2) {
                ClicChamp(champ);
                return true;
            }
        }
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

// Sends a field to its handler. The host name and the listening port each appear in both card
// panels but are one stored value, so each pair shares a handler that is told which field to read
// and to refresh.
void TFrameParametresPublicationServeurDonnees::ClicChamp(TVWPanelEdit* AChamp)
{
    if (!AChamp->isEnabled()) return;
    if (AChamp == EditPCRNom || AChamp == Edit1CRNom) EditNomClick(AChamp);
    else if (AChamp == EditPCRPortEcoute || AChamp == Edit1CRPort) EditTCPServeurInterneClick(AChamp);
    else if (AChamp == Edit1CRAdresseIP) Edit1CRAdresseIPClick();
    else if (AChamp == EditURLServeurExterne) EditURLServeurExterneClick();
    else if (AChamp == EditTCPServeurExterne) EditTCPServeurExterneClick();
    else if (AChamp == EditNomPublication) EditNomPublicationClick();
}

// Unlike the other fields, the published name is trimmed and may not be empty. State 1 still
// allows the change, state 2 does not.
void TFrameParametresPublicationServeurDonnees::EditNomPublicationClick()
{
    SortieSiEnSaisie();
    if (FEtat == 2) return;
    QString texte = EditNomPublication->Caption();
    if (!Saisir(EditNomPublication, texte)) return;
    texte = texte.trimmed();
    bool message = false;
    if (texte.isEmpty()) {
        MessageInformation(LoadResString(SPubliNomPublicationVide), LoadResString(SPubliModificationImpossible));
        message = true;
    } else if (Appeler([&] { Base()->ServiceServeurDonnees()->ModifierNomPublie(FNumero, texte); },
                       LoadResString(SPubliNomPublicationNonModifie))) {
        EditNomPublication->SetCaption(texte);
    } else {
        message = true;
    }
    TypeServeurDonnees s;
    // Only a refused or failed change brings the stored name back; a successful one already shows
    // the text that was sent, and a cancelled entry returned earlier.
    if (message && LireServeur(s)) EditNomPublication->SetCaption(s.NomPublie);
}

void TFrameParametresPublicationServeurDonnees::EditTCPServeurExterneClick()
{
    SortieSiEnSaisie();
    if (FEtat == 2) return;
    // The entry starts from the port shown; an empty or unreadable caption gives 0.
    uint16_t port = PortAffiche(EditTCPServeurExterne->Caption());
    if (SaisirPort(EditTCPServeurExterne, port))
        Appeler([&] { Base()->ServiceServeurDonnees()->ModifierPortTcpPublic(FNumero, port); }, LoadResString(SPubliPortNonModifie));
    TypeServeurDonnees s;
    // Also done after a cancelled or failed entry, so the field ends on the stored port whatever
    // happened.
    if (LireServeur(s)) EditTCPServeurExterne->SetCaption(PortTcpEnChaine(s.ParametresPublication.PortTcpPublic));
}

void TFrameParametresPublicationServeurDonnees::EditTCPServeurInterneClick(TVWPanelEdit* AChamp)
{
    SortieSiEnSaisie();
    // Ports may still change in state 1, whereas the host name and the local address require state
    // 0.
    if (FEtat == 2) return;
    // a field that shows no port (a new server) opens at 0, as the public port does: the
    // listening port must be settable here
    uint16_t port = PortAffiche(AChamp->Caption());
    if (SaisirPort(AChamp, port))
        Appeler([&] { Base()->ServiceServeurDonnees()->ModifierPortTcpEcoute(FNumero, port); }, LoadResString(SPubliPortNonModifie));
    TypeServeurDonnees s;
    if (LireServeur(s)) AChamp->SetCaption(PortTcpEnChaine(s.ParametresPublication.PortTcpEcoute));
}

// The text is sent as typed, neither trimmed nor refused when empty, unlike the published name.
void TFrameParametresPublicationServeurDonnees::EditNomClick(TVWPanelEdit* AChamp)
{
    SortieSiEnSaisie();
    if (FEtat != 0) return;
    QString texte = AChamp->Caption();
    if (Saisir(AChamp, texte))
        Appeler([&] { Base()->ServiceServeurDonnees()->ModifierNomMachineLocale(FNumero, texte); }, LoadResString(SPubliNomPosteNonModifie));
    TypeServeurDonnees s;
    if (LireServeur(s)) AChamp->SetCaption(s.ParametresPublication.NomMachineLocal);
}

void TFrameParametresPublicationServeurDonnees::EditURLServeurExterneClick()
{
    SortieSiEnSaisie();
    if (FEtat == 2) return;
    QString texte = EditURLServeurExterne->Caption();
    if (Saisir(EditURLServeurExterne, texte)) {
        // an address loses its blanks; a host name is sent as typed
        const QString compacte = TexteSansBlancs(texte);
        if (EstAdresseIpSaisie(compacte)) texte = compacte;
        Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdressePublique(FNumero, texte); }, LoadResString(SPubliAdresseNonModifiee));
    }
    TypeServeurDonnees s;
    if (LireServeur(s)) EditURLServeurExterne->SetCaption(s.ParametresPublication.AdressePublique);
}

// Edits the only address of a single-card server. Unlike the public address it must be numeric, a
// host name being refused, but it may be left empty.
void TFrameParametresPublicationServeurDonnees::Edit1CRAdresseIPClick()
{
    SortieSiEnSaisie();
    if (FEtat != 0) return;
    QString texte = Edit1CRAdresseIP->Caption();
    if (Saisir(Edit1CRAdresseIP, texte)) {
        texte = TexteSansBlancs(texte);
        if (!texte.isEmpty() && !EstAdresseIpSaisie(texte)) {
            MessageInformation(LoadResString(SPubliAdresseIPNonValide), QString());
        } else {
            // The call replaces the whole list of local addresses: an empty entry stores none, any
            // other exactly one.
            const QList<QString> adresses = texte.isEmpty() ? QList<QString>() : QList<QString>{texte};
            Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdressesIpLocales(FNumero, adresses); },
                    LoadResString(SPubliAdresseNonModifiee));
        }
    }
    TypeServeurDonnees s;
    if (LireServeur(s)) {
        const QList<QString>& a = s.ParametresPublication.AdressesIPLocale;
        Edit1CRAdresseIP->SetCaption(a.isEmpty() ? QString() : a.first());
    }
}

// ---------------------------------------------------------------- choices

void TFrameParametresPublicationServeurDonnees::CBPCRUniquementAdresseChange(QObject*)
{
    // a refill by program is no choice of the administrator's
    if (FRemplissageCombo) return;
    // The address is sent as text, so this handler does not depend on the combo's order.
    const QString adresse = CBPCRUniquementAdresse->currentText();
    // If the base refuses the address, the choice goes back to all addresses.
    if (!Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdresseIpEcoute(FNumero, adresse); },
                 LoadResString(SPubliAdresseNonModifiee)))
        RBPCRToutesLesAdresses->SetChecked(true);
}

// Serves both listening radios: which one is checked decides between a single address and an empty
// text, which means all addresses.
void TFrameParametresPublicationServeurDonnees::RadioBoutonAdresseServeurClick(QObject*)
{
    SortieSiEnSaisie();
    CBPCRUniquementAdresse->setEnabled(RBPCRUniquementAdresse->Checked());
    QString adresse;
    TypeServeurDonnees s;
    if (RBPCRUniquementAdresse->Checked() && LireServeur(s)) {
        const QList<QString>& a = s.ParametresPublication.AdressesIPLocale;
        const int32_t i = CBPCRUniquementAdresse->currentIndex();
        // An unselected combo has index -1, which max turns into 0, the first address. Index 2
        // gives the third, and value() gives an empty text if the stored list has become shorter.
        if (!a.isEmpty()) adresse = a.value(std::max(i, 0));
    }
    if (!Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdresseIpEcoute(FNumero, adresse); },
                 LoadResString(SPubliAdresseNonModifiee))) {
        if (!RBPCRUniquementAdresse->Checked()) RBPCRUniquementAdresse->SetChecked(true);
    }
}

// Opens the several-cards panel and closes the other one. Nothing is written here: the record
// changes only when addresses or other values are then entered.
void TFrameParametresPublicationServeurDonnees::RBPlusieursCartesReseauClick(QObject*)
{
    SortieSiEnSaisie();
    TypeServeurDonnees s;
    if (!LireServeur(s)) return;
    const TypeParametresPublication& p = s.ParametresPublication;
    const bool modifiable = FEtat != 2;
    // Must come before RemplirAdressesEcoute, which leaves the combo empty as long as the
    // single-card radio is checked.
    RBUneCarteReseau->SetCheckedParProgramme(false);
    EditPCRNom->SetCaption(p.NomMachineLocal);
    EditPCRPortEcoute->SetCaption(PortTcpEnChaine(p.PortTcpEcoute));
    EditPCRNom->setEnabled(modifiable && FDroit);
    EditPCRPortEcoute->setEnabled(modifiable && FDroit);
    RBPCRUniquementAdresse->setEnabled(modifiable && FDroit && p.AdressesIPLocale.size() > 1);
    RBPCRToutesLesAdresses->setEnabled(modifiable && FDroit);
    for (TVWPanelEdit* e : {Edit1CRAdresseIP, Edit1CRPort, Edit1CRNom}) {
        e->setEnabled(false);
        e->SetCaption(QString());
    }
    RemplirAdressesEcoute(p.AdresseIPEcoute);
    // Set after the combo is filled, so that the two radios end on what the record says, and
    // before the combo's own enabling, which reads the second one.
    RBPCRToutesLesAdresses->SetCheckedParProgramme(p.AdresseIPEcoute.isEmpty());
    RBPCRUniquementAdresse->SetCheckedParProgramme(!p.AdresseIPEcoute.isEmpty());
    CBPCRUniquementAdresse->setEnabled(RBPCRUniquementAdresse->Checked() && modifiable && FDroit);
    ActualiserListeAdresses(FEtat);
    if (FListe) {
        // Puts back the limit of the user's right, which ActualiserListeAdresses does not apply.
        FListe->setEnabled(FDroit);
        FListe->Actualiser(false);
    }
}

// Switches to a single card. Unlike the opposite choice this one writes to the record, so the
// question comes before any control or stored value is touched.
void TFrameParametresPublicationServeurDonnees::RBUneCarteReseauClick(QObject*)
{
    SortieSiEnSaisie();
    TypeServeurDonnees s;
    const bool trouve = LireServeur(s);
    const TypeParametresPublication& p = s.ParametresPublication;
    // the switch drops every local address but the first and listens on all of them: asked first
    if (trouve && (!p.AdressesIPLocale.isEmpty() || !p.AdresseIPEcoute.isEmpty())) {
        // With addresses A, B and C the question names A as the one kept. With no local address
        // but a listening address set, only the change of listening is announced. A record with
        // neither has nothing to lose and no question is asked.
        const QString question = p.AdressesIPLocale.isEmpty()
                                     ? LoadResString(SPubliConfirmerUneCarteSansAdresse)
                                     : Format(LoadResString(SPubliConfirmerUneCarte), {p.AdressesIPLocale.first()});
        if (MessageConfirmation(question, LoadResString(SPubliTitreUneCarte)) != mrYes) {
            // The click had already moved the choice, so a refusal sets both radios back and
            // leaves before any write.
            RBUneCarteReseau->SetCheckedParProgramme(false);
            RBPlusieursCartesReseau->SetCheckedParProgramme(true);
            return;
        }
    }
    const bool modifiable = FEtat != 2;
    RBPlusieursCartesReseau->SetCheckedParProgramme(false);
    for (TVWPanelEdit* e : {EditPCRNom, EditPCRPortEcoute}) {
        e->setEnabled(false);
        e->SetCaption(QString());
    }
    RBPCRUniquementAdresse->setEnabled(false);
    RBPCRToutesLesAdresses->setEnabled(false);
    // Clearing the combo would otherwise count as a choice and send an empty address on its own.
    FRemplissageCombo = true;
    CBPCRUniquementAdresse->clear();
    FRemplissageCombo = false;
    CBPCRUniquementAdresse->setEnabled(false);
    for (TVWPanelEdit* e : {Edit1CRAdresseIP, Edit1CRPort, Edit1CRNom}) e->setEnabled(modifiable && FDroit);
    if (trouve) {
        Edit1CRNom->SetCaption(p.NomMachineLocal);
        Edit1CRPort->SetCaption(PortTcpEnChaine(p.PortTcpEcoute));
        // Same condition as the question above, so nothing is written without having been
        // confirmed. Listening is reset first, so that it no longer names an address the second
        // call removes: A, B, C listening on B becomes all addresses, then the list A alone. With
        // one address the first call is enough.
        if (!p.AdressesIPLocale.isEmpty() || !p.AdresseIPEcoute.isEmpty()) {
            // each call on its own, and each failure told
            Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdresseIpEcoute(FNumero, QString()); },
                    LoadResString(SPubliAdresseNonModifiee));
            if (p.AdressesIPLocale.size() > 1) {
                const QList<QString> premiere{p.AdressesIPLocale.first()};
                Appeler([&] { Base()->ServiceServeurDonnees()->ModifierAdressesIpLocales(FNumero, premiere); },
                        LoadResString(SPubliAdresseNonModifiee));
            }
        }
        // Read again because s still holds the addresses from before the calls. If one of them
        // failed the field shows what is really stored, and value(0) gives an empty text when no
        // address is left.
        TypeServeurDonnees apres;
        if (LireServeur(apres))
            Edit1CRAdresseIP->SetCaption(apres.ParametresPublication.AdressesIPLocale.value(0));
    }
    // The list belongs to the several-cards choice, so it is disabled here whatever the user's
    // right.
    if (FListe) FListe->setEnabled(false);
}
