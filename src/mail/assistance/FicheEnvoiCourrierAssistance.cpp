/*
 * Runs the dialog in which a user writes a request to the support service, plus two small dialogs
 * opened from it to change the recipient address and the sending method. The main form edits a
 * message object owned elsewhere in its logic: InitialiserCourrier must supply it before display,
 * AvantAffichage copies its values into the controls, and the focus-out and click handlers write
 * the changes back. On validation, Fermer asks PeutFermer to write the text fields again and check
 * the result, and a refusal leaves the dialog open. Result 1 means accepted and 2 cancelled in the
 * three dialogs, and callers act on 1 alone. Three static hooks can replace modal execution, the
 * file dialog and the keyboard state.
 */
#include "mail/assistance/FicheEnvoiCourrierAssistance.h"

#include "mail/assistance/FicheListeTokenVOR.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "application/FichePrincipale.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "network/CourrierElectronique.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFecaTitre, "Poser une question au service d'assistance");
VW_RESOURCESTRING(SFecaObjet, "Objet");
// %0:s stands for the first argument given to Format, so client number 1234 gives "De référence
// client 1234".
VW_RESOURCESTRING(SFecaReference, "De référence client %0:s");
VW_RESOURCESTRING(SFecaVotreNom, "Votre nom");
VW_RESOURCESTRING(SFecaVotreEmail, "Votre e-mail");
VW_RESOURCESTRING(SFecaVotreEtablissement, "Votre établissement");
VW_RESOURCESTRING(SFecaNomTechnicien, "Nom du technicien si dossier en cours");
VW_RESOURCESTRING(SFecaA, "A %0:s");
VW_RESOURCESTRING(SFecaDescription, "Description du problème :");
VW_RESOURCESTRING(SFecaPieceJointe, "Envoyer en pièce jointe :");
VW_RESOURCESTRING(SFecaJoindre, "Joindre le fichier");
VW_RESOURCESTRING(SFecaEnvoiBase, "J'envoie une copie de ma base en pièce jointe");
// Shown in parentheses after SFecaEnvoiBase, in the same label.
VW_RESOURCESTRING(SFecaIllisible, "Au delà du délai choisi, la base deviendra illisible");
VW_RESOURCESTRING(SFecaParcourir, "Parcourir...");
VW_RESOURCESTRING(SFecaAutoriser, "Autoriser le service d'assistance d'VELLORIA WORKS à accéder à ma base pendant");
VW_RESOURCESTRING(SFecaJours, "jours");
VW_RESOURCESTRING(SFecaRgpd, "#RGPD");
VW_RESOURCESTRING(SFecaObligatoire, "Les champs marqués d'un astérisque (*) sont obligatoires.");
VW_RESOURCESTRING(SFecaEnvoyer, "Envoyer");
VW_RESOURCESTRING(SFecaAnnuler, "Annuler");
VW_RESOURCESTRING(SFecaRevoquer, "Révoquer des accès temporaires");
VW_RESOURCESTRING(SFecaEnvoiImpossible, "Envoi impossible !");
VW_RESOURCESTRING(SFecaFormatAdresse, "Le format de votre adresse e-mail est incorrect.");
// The text does not say which field is empty; PeutFermer shows it by moving the focus there.
VW_RESOURCESTRING(SFecaChampsObligatoires, "Un des champs obligatoires n'est pas rempli.");
VW_RESOURCESTRING(SFecaBaseInexistante, "La base de données n'existe pas ou le chemin d'accès n'est pas correct.");
VW_RESOURCESTRING(SFecaNomBaseVide, "Vous devez renseigner le nom de la base de données.");
VW_RESOURCESTRING(SFecaVerifierBase, "Vérifier le nom et le chemin d'accès de la base.");
VW_RESOURCESTRING(SFecaBaseInexistanteTitre, "Base de données inexistante !");
VW_RESOURCESTRING(SFecaEmailDestinataire, "E-mail du destinataire :");
VW_RESOURCESTRING(SFecaValider, "Valider");
VW_RESOURCESTRING(SFecaParamAvances, "Paramètres avancés");
VW_RESOURCESTRING(SFecaParHttp, "Envoyer par service Web dédié");
VW_RESOURCESTRING(SFecaParSmtp, "Envoyer par e-mail (nécessite la saisie des paramètres SMTP)");

// When set, used in place of QDialog::exec for the dialogs opened here; it must return 1 for the
// changes to be kept. Being static, the hook is shared by all instances of the form.
std::function<int(QDialog&)> TFicheEnvoiCourrierAssistance::ExecuterDialogue;
// Receives the starting folder, the file name to preselect and the filter, in that order; an empty
// string in return means that nothing was chosen.
std::function<QString(const QString&, const QString&, const QString&)> TFicheEnvoiCourrierAssistance::ChoisirFichier;
// When set, supplies the modifier keys that the double-click on the recipient label tests, instead
// of the live keyboard state.
std::function<Qt::KeyboardModifiers()> TFicheEnvoiCourrierAssistance::Modificateurs;

namespace {

constexpr TColor CouleurAsterisque = TColor(0x1E00DC);
constexpr TColor CouleurBadgeRgpd = TColor(8938316);
constexpr int32_t LongueurMaxDescription = 5000;
// A minimum rather than a fixed width: AjusterTaille goes beyond it when the layouts ask for more.
constexpr int32_t LargeurFiche = 600;

// Changes a copy of the label's font, then sets it back. The defaults leave things as they are:
// AGras at false does not remove bold, and ATaille at 0 keeps the current size.
void Colorer(TVWLabel* ALabel, TColor ACouleur, bool AGras = false, int32_t ATaille = 0)
{
    TFont f = ALabel->Font();
    f.Color = ACouleur;
    if (AGras) f.Style.Inclure(TFontStyle::fsBold);
    if (ATaille > 0) f.SetSize(ATaille);
    ALabel->SetFont(f);
}

// The label belongs to AParent through Qt's parent-child ownership, so callers must not delete it.
// ANom is read as Latin-1; keep it plain ASCII.
TVWLabel* NouveauLabel(QWidget* AParent, const char* ANom)
{
    auto* l = new TVWLabel(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    return l;
}

TVWEdit* NouvelEdit(QWidget* AParent, const char* ANom)
{
    auto* e = new TVWEdit(AParent);
    e->setObjectName(QString::fromLatin1(ANom));
    return e;
}

TVWSkinPanel* NouveauPanel(QWidget* AParent, const char* ANom)
{
    auto* p = new TVWSkinPanel(AParent);
    p->setObjectName(QString::fromLatin1(ANom));
    return p;
}

// Marks a required field. The colour is not set here: FormCreate applies it from a list of labels,
// so a new asterisk has to be added to that list too.
TVWLabel* Asterisque(QWidget* AParent, const char* ANom)
{
    TVWLabel* l = NouveauLabel(AParent, ANom);
    l->SetCaption(QStringLiteral("*"));
    l->setFixedWidth(10);
    return l;
}

} // namespace

// Creates the controls panel by panel, connects their events, then lets FormCreate fill in texts
// and limits. Most handlers use FCourrier without testing it, so InitialiserCourrier has to be
// called before the user can reach the form.
TFicheEnvoiCourrierAssistance::TFicheEnvoiCourrierAssistance(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheEnvoiCourrierAssistance"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    // AjusterTaille reads the size hint of this layout to size the form, so a new panel must be
    // added to it to count in the height.
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 0);
    colonne->setSpacing(6);

    PanelObjet = NouveauPanel(Contenu(), "PanelObjet");
    auto* objet = new QHBoxLayout(PanelObjet);
    objet->setContentsMargins(0, 0, 0, 0);
    LabelObjet = NouveauLabel(PanelObjet, "LabelObjet");
    EditObjet = NouvelEdit(PanelObjet, "EditObjet");
    objet->addWidget(LabelObjet);
    objet->addWidget(EditObjet, 1);
    objet->addSpacing(10);
    colonne->addWidget(PanelObjet);

    PanelExpediteur = NouveauPanel(Contenu(), "PanelExpediteur");
    auto* expediteur = new QGridLayout(PanelExpediteur);
    expediteur->setContentsMargins(0, 0, 0, 0);
    expediteur->setHorizontalSpacing(6);
    LabelReference = NouveauLabel(PanelExpediteur, "LabelReference");
    // The grid has three columns, for label, edit and asterisk; the client reference spans them
    // all.
    expediteur->addWidget(LabelReference, 0, 0, 1, 3);
    LabelNom = NouveauLabel(PanelExpediteur, "LabelNom");
    EditNom = NouvelEdit(PanelExpediteur, "EditNom");
    LabelAsterisqueNom = Asterisque(PanelExpediteur, "LabelAsterisqueNom");
    LabelEmail = NouveauLabel(PanelExpediteur, "LabelEmail");
    EditEmail = NouvelEdit(PanelExpediteur, "EditEmail");
    LabelAsterisqueEmail = Asterisque(PanelExpediteur, "LabelAsterisqueEmail");
    LabelEtablissement = NouveauLabel(PanelExpediteur, "LabelEtablissement");
    EditEtablissement = NouvelEdit(PanelExpediteur, "EditEtablissement");
    expediteur->addWidget(LabelNom, 1, 0);
    expediteur->addWidget(EditNom, 1, 1);
    expediteur->addWidget(LabelAsterisqueNom, 1, 2);
    expediteur->addWidget(LabelEmail, 2, 0);
    expediteur->addWidget(EditEmail, 2, 1);
    expediteur->addWidget(LabelAsterisqueEmail, 2, 2);
    expediteur->addWidget(LabelEtablissement, 3, 0);
    expediteur->addWidget(EditEtablissement, 3, 1);
    PanelTelephone = new TVWTelephonesEdit(PanelExpediteur);
    PanelTelephone->setObjectName(QStringLiteral("PanelTelephone"));
    LabelAsterisqueTel = Asterisque(PanelExpediteur, "LabelAsterisqueTel");
    // The telephone editor brings its own labels and so takes the first two columns. Its asterisk
    // is aligned to the top, otherwise it would be centred against an editor several lines high.
    expediteur->addWidget(PanelTelephone, 4, 0, 1, 2);
    expediteur->addWidget(LabelAsterisqueTel, 4, 2, Qt::AlignTop);
    // Extra width goes to the edits; labels and asterisks keep their natural size.
    expediteur->setColumnStretch(1, 1);
    colonne->addWidget(PanelExpediteur);

    PanelDestinataire = NouveauPanel(Contenu(), "PanelDestinataire");
    auto* destinataire = new QHBoxLayout(PanelDestinataire);
    destinataire->setContentsMargins(0, 0, 0, 0);
    LabelNomContact = NouveauLabel(PanelDestinataire, "LabelNomContact");
    EditNomContact = NouvelEdit(PanelDestinataire, "EditNomContact");
    destinataire->addWidget(LabelNomContact);
    destinataire->addWidget(EditNomContact, 1);
    destinataire->addSpacing(16);
    colonne->addWidget(PanelDestinataire);

    PanelAdresseDestinataire = NouveauPanel(Contenu(), "PanelAdresseDestinataire");
    auto* adresse = new QHBoxLayout(PanelAdresseDestinataire);
    adresse->setContentsMargins(0, 0, 0, 0);
    LabelAdresseDestinataire = NouveauLabel(PanelAdresseDestinataire, "LabelAdresseDestinataire");
    EditAdresseDestinataire = NouvelEdit(PanelAdresseDestinataire, "EditAdresseDestinataire");
    EditAdresseDestinataire->setVisible(false);
    adresse->addWidget(LabelAdresseDestinataire, 1);
    adresse->addWidget(EditAdresseDestinataire);
    colonne->addWidget(PanelAdresseDestinataire);

    PanelDescription = NouveauPanel(Contenu(), "PanelDescription");
    auto* description = new QGridLayout(PanelDescription);
    description->setContentsMargins(0, 0, 0, 0);
    LabelDescription = NouveauLabel(PanelDescription, "LabelDescription");
    LabelAsterisqueDescription = Asterisque(PanelDescription, "LabelAsterisqueDescription");
    MemoDescription = new TVWSpellRichEdit(PanelDescription);
    MemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    MemoDescription->setMinimumHeight(140);
    description->addWidget(LabelDescription, 0, 0);
    description->addWidget(MemoDescription, 1, 0);
    description->addWidget(LabelAsterisqueDescription, 1, 1, Qt::AlignTop);
    // The stretch factor gives extra height to the description, while the other panels keep
    // theirs.
    colonne->addWidget(PanelDescription, 1);

    PanelPiecesJointes = NouveauPanel(Contenu(), "PanelPiecesJointes");
    auto* pieces = new QHBoxLayout(PanelPiecesJointes);
    pieces->setContentsMargins(0, 0, 0, 0);
    LabelEnvoyerEnPieceJointe = NouveauLabel(PanelPiecesJointes, "LabelEnvoyerEnPieceJointe");
    // There are two boxes for a list of attachments of any length. InitialiserCourrier decides
    // which attachment each box stands for and hides the boxes left over.
    CBPieceJointe0 = new TVWCheckBox(PanelPiecesJointes);
    CBPieceJointe0->setObjectName(QStringLiteral("CBPieceJointe0"));
    CBPieceJointe1 = new TVWCheckBox(PanelPiecesJointes);
    CBPieceJointe1->setObjectName(QStringLiteral("CBPieceJointe1"));
    pieces->addWidget(LabelEnvoyerEnPieceJointe);
    pieces->addWidget(CBPieceJointe0);
    pieces->addWidget(CBPieceJointe1);
    pieces->addStretch(1);
    colonne->addWidget(PanelPiecesJointes);

    // Groups the panel for sending the database and the panel for revoking accesses;
    // InitialiserCourrier hides the group when neither is shown, so it leaves no gap.
    PanelAccesVOR = NouveauPanel(Contenu(), "PanelAccesVOR");
    auto* acces = new QVBoxLayout(PanelAccesVOR);
    acces->setContentsMargins(0, 0, 0, 0);
    PanelEnvoiBase = NouveauPanel(PanelAccesVOR, "PanelEnvoiBase");
    auto* envoiBase = new QGridLayout(PanelEnvoiBase);
    envoiBase->setContentsMargins(0, 0, 0, 0);
    CBAvecBase = new TVWCheckBox(PanelEnvoiBase);
    CBAvecBase->setObjectName(QStringLiteral("CBAvecBase"));
    LabelEnvoiBase = NouveauLabel(PanelEnvoiBase, "LabelEnvoiBase");
    LabelEnvoiBase->SetWordWrap(true);
    EditNomFichier = NouvelEdit(PanelEnvoiBase, "EditNomFichier");
    EditNomFichier->SetMaxLength(200);
    BtnParcourir = new TVWButton(PanelEnvoiBase);
    BtnParcourir->setObjectName(QStringLiteral("BtnParcourir"));
    envoiBase->addWidget(LabelEnvoiBase, 0, 0, 1, 3);
    envoiBase->addWidget(CBAvecBase, 1, 0);
    envoiBase->addWidget(EditNomFichier, 1, 1);
    envoiBase->addWidget(BtnParcourir, 1, 2);
    envoiBase->setColumnStretch(1, 1);
    // A child of PanelEnvoiBase, so the authorisation line disappears together with the choice of
    // the database.
    PanelAutorisation = NouveauPanel(PanelEnvoiBase, "PanelAutorisation");
    auto* autorisation = new QHBoxLayout(PanelAutorisation);
    autorisation->setContentsMargins(0, 0, 0, 0);
    LabelAutoriserAccesVOR = NouveauLabel(PanelAutorisation, "LabelAutoriserAccesVOR");
    EditNbJours = new TVWNumericEdit(PanelAutorisation);
    EditNbJours->setObjectName(QStringLiteral("EditNbJours"));
    EditNbJours->setFixedWidth(50);
    LabelNbJours = NouveauLabel(PanelAutorisation, "LabelNbJours");
    PanelRGPD = NouveauPanel(PanelAutorisation, "PanelRGPD");
    auto* rgpd = new QHBoxLayout(PanelRGPD);
    rgpd->setContentsMargins(0, 0, 0, 0);
    PanelRGPDFond = NouveauPanel(PanelRGPD, "PanelRGPDFond");
    auto* fond = new QHBoxLayout(PanelRGPDFond);
    fond->setContentsMargins(4, 1, 4, 1);
    LabelRGPD = NouveauLabel(PanelRGPDFond, "LabelRGPD");
    fond->addWidget(LabelRGPD);
    rgpd->addWidget(PanelRGPDFond);
    MFicheChiffrement = new TVWFlatBoutonImage(PanelAutorisation);
    MFicheChiffrement->setObjectName(QStringLiteral("MFicheChiffrement"));
    MFicheChiffrement->setFixedSize(22, 22);
    autorisation->addWidget(LabelAutoriserAccesVOR);
    autorisation->addWidget(EditNbJours);
    autorisation->addWidget(LabelNbJours);
    autorisation->addStretch(1);
    autorisation->addWidget(PanelRGPD);
    autorisation->addWidget(MFicheChiffrement);
    envoiBase->addWidget(PanelAutorisation, 2, 0, 1, 3);
    acces->addWidget(PanelEnvoiBase);
    PanelAccesReseau = NouveauPanel(PanelAccesVOR, "PanelAccesReseau");
    auto* reseau = new QHBoxLayout(PanelAccesReseau);
    reseau->setContentsMargins(0, 0, 0, 0);
    BtnListeToken = new TVWButton(PanelAccesReseau);
    BtnListeToken->setObjectName(QStringLiteral("BtnListeToken"));
    reseau->addStretch(1);
    reseau->addWidget(BtnListeToken);
    acces->addWidget(PanelAccesReseau);
    colonne->addWidget(PanelAccesVOR);

    PanelBas = NouveauPanel(Contenu(), "PanelBas");
    auto* bas = new QHBoxLayout(PanelBas);
    bas->setContentsMargins(0, 6, 0, 8);
    LabelObligatoire = NouveauLabel(PanelBas, "LabelObligatoire");
    BtnParametresAvances = new TVWFlatBoutonImage(PanelBas);
    BtnParametresAvances->setObjectName(QStringLiteral("BtnParametresAvances"));
    BtnParametresAvances->setFixedSize(24, 24);
    BtnValider = new TVWButton(PanelBas);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnAnnuler = new TVWButton(PanelBas);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    for (TVWButton* b : {BtnValider, BtnAnnuler}) b->setFixedSize(90, 24);
    bas->addWidget(LabelObligatoire, 1);
    bas->addWidget(BtnParametresAvances);
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    colonne->addWidget(PanelBas);

    using T = TFicheEnvoiCourrierAssistance;
    // Code that sets a box by program uses SetCheckedSansClick, so that these handlers run for the
    // user's clicks and do not write back a value just read.
    CBAvecBase->OnClick = TNotifyEvent::De<&T::CBAvecBaseClick>(this);
    CBPieceJointe0->OnClick = TNotifyEvent::De<&T::CBPieceJointeClick>(this);
    CBPieceJointe1->OnClick = TNotifyEvent::De<&T::CBPieceJointeClick>(this);
    BtnParcourir->OnClick = TNotifyEvent::De<&T::BtnParcourirClick>(this);
    LabelAdresseDestinataire->OnDblClick = TEvenementClic::De<&T::LabelAdresseDestinataireDblClick>(this);
    BtnParametresAvances->OnClick = TNotifyEvent::De<&T::BtnParametresAvancesClick>(this);
    BtnListeToken->OnClick = TNotifyEvent::De<&T::BtnListeTokenClick>(this);
    MFicheChiffrement->OnClick = TNotifyEvent::De<&T::MFicheChiffrementClick>(this);
    BtnValider->OnClick = TNotifyEvent::De<&T::BtnValiderClick>(this);
    BtnAnnuler->OnClick = TNotifyEvent::De<&T::BtnAnnulerClick>(this);
    // These controls are saved when they lose the focus, which eventFilter detects. A new edit
    // needs an entry here and a branch there. The telephone editor is absent because it reports
    // its changes through callbacks set in AvantAffichage.
    for (QWidget* w : {static_cast<QWidget*>(EditObjet), static_cast<QWidget*>(EditNom), static_cast<QWidget*>(EditEmail),
                       static_cast<QWidget*>(EditEtablissement), static_cast<QWidget*>(EditNomContact),
                       static_cast<QWidget*>(MemoDescription), static_cast<QWidget*>(EditNomFichier)})
        w->installEventFilter(this);
    // Must come last, since it uses the controls created above without testing them.
    FormCreate();
}

TFicheEnvoiCourrierAssistance::~TFicheEnvoiCourrierAssistance() = default;

// Sets what does not depend on the message: captions, colours, limits and starting values. What
// depends on it is set in InitialiserCourrier and AvantAffichage.
void TFicheEnvoiCourrierAssistance::FormCreate()
{
    setWindowTitle(LoadResString(SFecaTitre));
    LabelObjet->SetCaption(LoadResString(SFecaObjet));
    LabelNom->SetCaption(LoadResString(SFecaVotreNom));
    LabelEmail->SetCaption(LoadResString(SFecaVotreEmail));
    LabelEtablissement->SetCaption(LoadResString(SFecaVotreEtablissement));
    LabelNomContact->SetCaption(LoadResString(SFecaNomTechnicien));
    LabelDescription->SetCaption(LoadResString(SFecaDescription));
    LabelEnvoyerEnPieceJointe->SetCaption(LoadResString(SFecaPieceJointe));
    CBAvecBase->SetCaption(LoadResString(SFecaJoindre));
    LabelEnvoiBase->SetCaption(LoadResString(SFecaEnvoiBase) + QStringLiteral(" (") + LoadResString(SFecaIllisible) +
                               QStringLiteral(")"));
    BtnParcourir->SetCaption(LoadResString(SFecaParcourir));
    // The width follows the text in the current font, plus 20 pixels of margin: a caption 65
    // pixels wide gives at least 85, so a longer translation is not cut.
    BtnParcourir->setMinimumWidth(BtnParcourir->fontMetrics().horizontalAdvance(BtnParcourir->text()) + 20);
    LabelAutoriserAccesVOR->SetCaption(LoadResString(SFecaAutoriser));
    LabelNbJours->SetCaption(LoadResString(SFecaJours));
    LabelRGPD->SetCaption(LoadResString(SFecaRgpd));
    Colorer(LabelRGPD, clWhite, true, 12);
    // A plain Qt widget does not paint its Window colour by itself; without this flag the palette
    // set below would not show and the white text would lose its background.
    PanelRGPDFond->setAutoFillBackground(true);
    QPalette palette = PanelRGPDFond->palette();
    palette.setColor(QPalette::Window, VersQColor(CouleurBadgeRgpd));
    PanelRGPDFond->setPalette(palette);
    MFicheChiffrement->SetGlyphe(61736, clNone);
    BtnListeToken->SetCaption(LoadResString(SFecaRevoquer));
    BtnListeToken->setMinimumWidth(BtnListeToken->fontMetrics().horizontalAdvance(BtnListeToken->text()) + 24);
    LabelObligatoire->SetCaption(LoadResString(SFecaObligatoire));
    LabelObligatoire->SetWordWrap(true);
    BtnValider->SetCaption(LoadResString(SFecaEnvoyer));
    BtnAnnuler->SetCaption(LoadResString(SFecaAnnuler));
    EditNbJours->SetValueType(TypeValueType::vtInteger);
    // The number of days ranges from 1 to 10 and starts at 7; the starting value is set without
    // raising the change event.
    EditNbJours->SetMinValue(1);
    EditNbJours->SetMaxValue(10);
    EditNbJours->SetValueSansEvenement(7);
    // The callbacks in AvantAffichage handle these two kinds and ignore others, so a kind added
    // here needs a branch in both of them.
    PanelTelephone->SetGenreTelephones({TypeGenreTelephone::TGTFixe, TypeGenreTelephone::TGTMobile});
    PanelTelephone->SetGestionSMS(false);
    // the editor sizes itself when painted; in the form's layout it needs its two lines' room
    PanelTelephone->setMinimumSize(360, PanelTelephone->Titre()->height() + 2 * 21);
    // The editor shows its character count next to this limit of 5000.
    MemoDescription->SetMaxLength(LongueurMaxDescription);
    MemoDescription->SetShowCharCount(true);
    // Lets the Return key start a new line in the description; the breaks later separate the lines
    // stored in the message.
    MemoDescription->SetWantReturns(true);
    for (TVWLabel* l : {LabelAsterisqueNom, LabelAsterisqueEmail, LabelAsterisqueTel, LabelAsterisqueDescription, LabelObligatoire})
        Colorer(l, CouleurAsterisque);
    Colorer(LabelReference, clWindowText, true);
    Colorer(LabelAdresseDestinataire, clWindowText, true);
    // Stays hidden until InitialiserCourrier receives a manager that has accesses to list.
    PanelAccesReseau->setVisible(false);
    // The height of 10 is provisional; AjusterTaille replaces it once it is known which panels are
    // shown.
    resize(LargeurFiche, 10);
}

// Links the form to its message and chooses the panels to show. ACourrier must not be null, as it
// is used at once, whereas the token manager may be null and then the revocation button is hidden.
// Call this before display: AvantAffichage relies on both FCourrier and FOptionBaseJointe.
void TFicheEnvoiCourrierAssistance::InitialiserCourrier(TCourrierAssistanceUtile* ACourrier, TypeOptionBaseJointe AOptionBaseJointe,
                                                        IGestionnaireListeTokenVOR* AGestionnaireListeToken)
{
    FCourrier = ACourrier;
    FGestionnaireListeToken = AGestionnaireListeToken;
    // The button is offered when the message leaves the sending method to the user; otherwise the
    // method it already holds stays in force.
    BtnParametresAvances->setVisible(FCourrier->StrategieMethodeEnvoi() == TypeStrategieMethodeEnvoiCA::SME_PermettreChoix);
    FOptionBaseJointe = AOptionBaseJointe;
    PanelEnvoiBase->setVisible(FOptionBaseJointe != TypeOptionBaseJointe::objSansBaseJointe);
    PanelPiecesJointes->setVisible(!FCourrier->PiecesJointes().isEmpty());
    // The temporary access to the base in service needs an attachment no entry point gives:
    // only the revocation of accesses a manager lists is offered.
    const bool avecListeToken = FGestionnaireListeToken && FGestionnaireListeToken->AvecTokens();
    PanelAccesReseau->setVisible(avecListeToken);
    BtnListeToken->setVisible(avecListeToken);
    // isHidden tells whether a panel was hidden explicitly. isVisible would not do here: it is
    // false for any child as long as the form itself is not on screen.
    PanelAccesVOR->setVisible(!PanelEnvoiBase->isHidden() || !PanelAccesReseau->isHidden());
    // Outside the mode where the user chooses the file, the name is shown for information and
    // cannot be edited.
    if (FOptionBaseJointe != TypeOptionBaseJointe::objBaseJointeAChoisir) {
        EditNomFichier->setEnabled(false);
        BtnParcourir->setEnabled(false);
        BtnParcourir->setVisible(false);
    }
    // Attachments with a check box are given the boxes in list order; suivante is the next free
    // box and, at the end, the number of boxes used.
    TVWCheckBox* cases[] = {CBPieceJointe0, CBPieceJointe1};
    int32_t suivante = 0;
    const TypePiecesJointesCourrierAssistance& pieces = FCourrier->PiecesJointes();
    for (int32_t i = 0; i < pieces.size(); ++i) {
        IPieceJointeCourrierAssistance* piece = pieces[i].Get();
        // Skips null entries, attachments that have no check box, and whatever comes after the two
        // boxes are taken; skipped entries keep their state in the message.
        if (!piece || !piece->AvecCaseACocher() || suivante >= 2) continue;
        TVWCheckBox* c = cases[suivante++];
        // The tag is the position in the message's list, not the number of the box. If entry 0 has
        // no check box, entry 1 goes to the first box with tag 1 and entry 2 to the second with
        // tag 2, so a click reaches the right attachment.
        c->setProperty("tag", i);
        c->SetCaption(piece->GetLibelle());
        c->setEnabled(piece->EstDisponible());
        // An unavailable attachment appears unchecked even if the message asks for it.
        // SetCheckedSansClick keeps this from changing the message during set-up.
        TVWCustomRadioCheck::SetCheckedSansClick(c, piece->GetAJoindre() && piece->EstDisponible());
    }
    for (int32_t i = suivante; i < 2; ++i) cases[i]->setVisible(false);
    AjusterTaille();
}

// Fits the form to the panels currently shown, since a Qt layout leaves hidden widgets out of its
// size hint. Call it again after showing or hiding a panel.
void TFicheEnvoiCourrierAssistance::AjusterTaille()
{
    // the layouts place the controls; the form takes the height the shown panels need
    QLayout* disposition = Contenu()->layout();
    if (!disposition) return;
    // Drops the cached sizes and recomputes them at once; otherwise the hint could still describe
    // the panels as they were before the last change of visibility.
    disposition->invalidate();
    disposition->activate();
    // Adds the room above the content area to what the layout asks for: a hint of 480 with the
    // content placed at 30 gives 510. A negative position counts as 0.
    const int32_t hauteur = disposition->sizeHint().height() + std::max(0, Contenu()->y());
    // A hint of 520 gives 600, a hint of 640 gives 640.
    const int32_t largeur = std::max(LargeurFiche, disposition->sizeHint().width());
    // Replaces the previous minimum before resizing, so that the form can also shrink when fewer
    // panels are shown.
    setMinimumSize(largeur, hauteur);
    resize(largeur, hauteur);
}

// Copies the message into the controls just before display. Without a message, only the base
// class's preparation takes place.
void TFicheEnvoiCourrierAssistance::AvantAffichage()
{
    TVWSkinForm::AvantAffichage();
    if (!FCourrier) return;
    BtnParametresAvances->SetGlyphe(61459, clNone);
    EditNom->setText(FCourrier->NomExpediteur());
    EditEtablissement->setText(FCourrier->NomEtablissement());
    PanelTelephone->SetNumero(TypeGenreTelephone::TGTFixe, FCourrier->Telephone().GetNumero());
    PanelTelephone->SetIndicatif(TypeGenreTelephone::TGTFixe, FCourrier->Telephone().GetIndicatif());
    PanelTelephone->SetNumero(TypeGenreTelephone::TGTMobile, FCourrier->Portable().GetNumero());
    PanelTelephone->SetIndicatif(TypeGenreTelephone::TGTMobile, FCourrier->Portable().GetIndicatif());
    // Installed after the numbers are filled in, so that the first filling is not sent back to the
    // message. From then on each change by the user is stored at once, without waiting for the
    // focus to leave.
    PanelTelephone->NumeroDuGenreChanged = [this](TypeGenreTelephone AGenre, const QString& AValeur) {
        // Create takes the Indicatif first and the number second. Here the number travels with an
        // empty Indicatif; the callback below does the reverse and uses the setters ending in Ind,
        // so each half is sent separately.
        const TypeTelephone t = TypeTelephone::Create(QString(), AValeur.trimmed());
        if (AGenre == TypeGenreTelephone::TGTFixe) FCourrier->SetTelephone(t);
        else if (AGenre == TypeGenreTelephone::TGTMobile) FCourrier->SetPortable(t);
    };
    PanelTelephone->IndicatifDuGenreChanged = [this](TypeGenreTelephone AGenre, const QString& AValeur) {
        const TypeTelephone t = TypeTelephone::Create(AValeur.trimmed(), QString());
        if (AGenre == TypeGenreTelephone::TGTFixe) FCourrier->SetTelephoneInd(t);
        else if (AGenre == TypeGenreTelephone::TGTMobile) FCourrier->SetPortableInd(t);
    };
    TUtilitaireAdresseEmail::EditerDesAdresses(FCourrier->EmailContact(), EditAdresseDestinataire);
    TUtilitaireAdresseEmail::EditerDesAdresses(FCourrier->AdresseExpediteur(), EditEmail);
    LabelReference->SetCaption(Format(LoadResString(SFecaReference), {FCourrier->NumeroClient()}));
    EditNomContact->setText(FCourrier->NomContact());
    LabelAdresseDestinataire->SetCaption(Format(LoadResString(SFecaA), {FCourrier->EmailContact()}));
    EditObjet->setText(FCourrier->ObjetDemande());
    // Starts checked only if the message asks for the database and already has a name for it.
    TVWCustomRadioCheck::SetCheckedSansClick(CBAvecBase, FCourrier->AvecBase() && !FCourrier->NomBase().isEmpty());
    // The message holds the description as a list of lines: "a" and "b" become one text with a
    // line break between them, which MemoDescriptionExit splits again.
    MemoDescription->SetTexte(FCourrier->Description().join(u'\n'));
    // For a database held in memory the folder is left out: "D:/data/base.dat" is shown as
    // "base.dat". The edit then no longer holds a usable path, so it must not be copied back to
    // the message in this mode.
    if (FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeEnMemoire)
        EditNomFichier->setText(QFileInfo(FCourrier->NomBase()).fileName());
    else if (FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir)
        EditNomFichier->setText(FCourrier->NomBase());
    else
        EditNomFichier->clear();
    // The box can be used if the user may still choose a file, if the named database exists, or if
    // it is sent from memory. Otherwise there is nothing to attach, and PeutFermer treats a
    // disabled box as unchecked.
    CBAvecBase->setEnabled(FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir ||
                           TCourrierAssistance::VerificationExistenceBase(FCourrier->NomBase()) || FCourrier->EnvoiBaseMemoire());
    const bool coche = CBAvecBase->isEnabled() && CBAvecBase->Checked();
    // Typing a name requires the choosing mode, the database being requested, and a source other
    // than memory. The browse button below follows the same conditions except the one about
    // memory.
    EditNomFichier->setEnabled(FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && FCourrier->AvecBase() &&
                               !FCourrier->EnvoiBaseMemoire() && coche);
    BtnParcourir->setEnabled(FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && FCourrier->AvecBase() && coche);
    AjusterTaille();
}

// Saves a field when it loses the focus. The event still goes on to the base class, so the control
// handles its own loss of focus as usual.
bool TFicheEnvoiCourrierAssistance::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // FEnFermeture stops the saving while the form closes: hiding the form also takes the focus
    // away, and EditNomFichierExit could then show a message over a closing dialog.
    if (AEvenement->type() == QEvent::FocusOut && FCourrier && !FEnFermeture) {
        if (AObjet == EditObjet) EditObjetExit();
        else if (AObjet == EditNom) EditNomExit();
        else if (AObjet == EditEmail) EditEmailExit();
        else if (AObjet == EditEtablissement) EditEtablissementExit();
        else if (AObjet == EditNomContact) EditNomContactExit();
        else if (AObjet == MemoDescription) MemoDescriptionExit();
        else if (AObjet == EditNomFichier) EditNomFichierExit(QApplication::focusWidget());
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

// Like the other Exit methods for text fields, also called by PeutFermer, so that text just typed
// counts even if its control still has the focus.
void TFicheEnvoiCourrierAssistance::EditObjetExit()
{
    FCourrier->SetObjetDemande(EditObjet->text());
}

void TFicheEnvoiCourrierAssistance::EditNomExit()
{
    FCourrier->SetNomExpediteur(EditNom->text());
}

void TFicheEnvoiCourrierAssistance::EditEmailExit()
{
    // The helper works on the edit itself, so the text is read again afterwards: what is stored is
    // what the edit then shows.
    TUtilitaireAdresseEmail::EditerDesAdresses(EditEmail->text(), EditEmail);
    FCourrier->SetAdresseExpediteur(EditEmail->text());
}

void TFicheEnvoiCourrierAssistance::EditEtablissementExit()
{
    FCourrier->SetNomEtablissement(EditEtablissement->text());
}

void TFicheEnvoiCourrierAssistance::EditNomContactExit()
{
    FCourrier->SetNomContact(EditNomContact->text());
}

// Turns the editor's text into the list of lines kept by the message, the reverse of the join done
// in AvantAffichage.
void TFicheEnvoiCourrierAssistance::MemoDescriptionExit()
{
    QString texte = MemoDescription->GetTexte();
    // Brings the possible line endings down to a single one before splitting; a leftover carriage
    // return would stay at the end of each line.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // U+2029 is the paragraph separator Qt uses in rich text.
    texte.replace(QChar(0x2029), u'\n');
    // Splitting an empty string would give a list with one empty line, not an empty list, and the
    // description would no longer look empty to code that tests the list. "a\n\nb" keeps its blank
    // line and gives three entries.
    FCourrier->Description() = texte.isEmpty() ? QStringList() : texte.split(u'\n');
}

// Checks the typed database name when the edit is left. AFocusSuivant is the control receiving the
// focus, which Qt has already recorded when it delivers the focus-out event; it may be null.
void TFicheEnvoiCourrierAssistance::EditNomFichierExit(QWidget* AFocusSuivant)
{
    // In the other modes the edit shows at most a file name for information, and storing it would
    // replace the full path held by the message.
    if (FOptionBaseJointe != TypeOptionBaseJointe::objBaseJointeAChoisir) return;
    const QString nom = EditNomFichier->text().trimmed();
    // An empty name is accepted and clears the one in the message. A name that is not empty must
    // exist; the version is then refreshed, after SetNomBase so that it concerns the new file.
    if (nom.isEmpty() || TCourrierAssistance::VerificationExistenceBase(nom)) {
        FCourrier->SetNomBase(nom);
        if (!nom.isEmpty()) FCourrier->ActualiserVersionBase();
        return;
    }
    // The user is about to pick a file, so neither a message nor a return of the focus gets in the
    // way. The message object keeps its previous name until then.
    if (AFocusSuivant == BtnParcourir) return;
    // Leaving for BtnAnnuler does not raise the message, as the name no longer matters. Any
    // refused name stays in the edit and is not stored.
    if (AFocusSuivant != BtnAnnuler)
        MessageInformationAvecTitre(LoadResString(SFecaVerifierBase), LoadResString(SFecaBaseInexistanteTitre));
    FocaliserSur(EditNomFichier);
}

void TFicheEnvoiCourrierAssistance::CBAvecBaseClick(QObject*)
{
    // Stored first, because the two lines below read the value back through AvecBase to enable or
    // disable the file controls.
    FCourrier->SetAvecBase(CBAvecBase->Checked());
    EditNomFichier->setEnabled(FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && FCourrier->AvecBase() &&
                               !FCourrier->EnvoiBaseMemoire());
    BtnParcourir->setEnabled(FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && FCourrier->AvecBase());
}

// Shared by both attachment boxes: the sender's tag gives the entry in the message's list. The
// index and the entry are tested before use, so a tag that matches nothing is ignored.
void TFicheEnvoiCourrierAssistance::CBPieceJointeClick(QObject* ASender)
{
    auto* c = dynamic_cast<TVWCheckBox*>(ASender);
    if (!c) return;
    const int32_t indice = c->property("tag").toInt();
    if (indice >= 0 && indice < FCourrier->PiecesJointes().size() && FCourrier->PiecesJointes()[indice])
        FCourrier->PiecesJointes()[indice]->SetAJoindre(c->Checked());
}

// Lets the user pick the database file, starting from the name in the edit or, if that is empty,
// from the default folder given by the message.
void TFicheEnvoiCourrierAssistance::BtnParcourirClick(QObject*)
{
    QString dossier;
    QString fichier;
    const QString texte = EditNomFichier->text().trimmed();
    if (!texte.isEmpty()) {
        // "D:/data/base.dat" opens the dialog in "D:/data" with "base.dat" selected; a relative
        // name is resolved against the current directory.
        const QFileInfo info(texte);
        dossier = info.absolutePath();
        fichier = info.fileName();
    } else {
        dossier = FCourrier->EmplacementBaseParDefaut();
    }
    QString choisi;
    if (ChoisirFichier) {
        choisi = ChoisirFichier(dossier, fichier, FCourrier->FiltreRecherche());
    } else {
        QFileDialog dialogue(this, QString(), dossier, FCourrier->FiltreRecherche());
        // Restricts the choice to a single file that exists.
        dialogue.setFileMode(QFileDialog::ExistingFile);
        if (!fichier.isEmpty()) dialogue.selectFile(fichier);
        if (dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty()) choisi = dialogue.selectedFiles().first();
    }
    // Cancelling leaves the message and the edit as they were.
    if (choisi.isEmpty()) return;
    // The message is updated directly, since changing the edit's text by program causes no loss of
    // focus and EditNomFichierExit would not run. The name comes before the version, which depends
    // on it.
    FCourrier->SetNomBase(choisi);
    FCourrier->ActualiserVersionBase();
    EditNomFichier->setText(choisi);
    CBAvecBase->setEnabled(TCourrierAssistance::VerificationExistenceBase(choisi));
}

// Changes the recipient address of this message. It is reached by a double-click on the address
// with Ctrl and Shift held down together.
void TFicheEnvoiCourrierAssistance::LabelAdresseDestinataireDblClick(QObject*)
{
    const Qt::KeyboardModifiers m = Modificateurs ? Modificateurs() : QApplication::keyboardModifiers();
    // Both keys are required; with one alone, nothing happens.
    if (!(m & Qt::ShiftModifier) || !(m & Qt::ControlModifier)) return;
    std::unique_ptr<TFicheChangementAdresseContact> fiche(CreerFiche<TFicheChangementAdresseContact>(nullptr));
    fiche->SetAdresseContact(FCourrier->EmailContact());
    if (ExecuterDialog(*fiche) != 1) return;
    FCourrier->SetEmailContact(fiche->AdresseContact());
    // The caption was built once in AvantAffichage, so it has to be rebuilt to show the new
    // address.
    LabelAdresseDestinataire->SetCaption(Format(LoadResString(SFecaA), {FCourrier->EmailContact()}));
}

void TFicheEnvoiCourrierAssistance::BtnParametresAvancesClick(QObject*)
{
    // The pointer destroys the dialog at the end of the method. That is compatible with a Qt
    // owner, because a child that is deleted removes itself from its parent.
    std::unique_ptr<TFicheCourrierParamAvances> fiche(CreerFiche<TFicheCourrierParamAvances>(this));
    // Selects the current method before display, so that validating without touching the buttons
    // keeps it unchanged.
    fiche->SelectionnerMethode(FCourrier->GetMethodeEnvoi());
    if (ExecuterDialog(*fiche) == 1) FCourrier->SetMethodeEnvoi(fiche->Methode());
}

void TFicheEnvoiCourrierAssistance::MFicheChiffrementClick(QObject*)
{
    RefPtr<IMonsieurFiche> aide;
    // The help sheet is optional: if the service cannot be obtained, the click does nothing.
    if (TryGetMonsieurFiche(aide)) aide->AfficherFiche(QStringLiteral("MFicheEnvoiBaseAssistance"));
}

void TFicheEnvoiCourrierAssistance::BtnListeTokenClick(QObject*)
{
    if (!FGestionnaireListeToken) return;
    std::unique_ptr<TFicheListeTokenVOR> fiche(CreerFiche<TFicheListeTokenVOR>(FichePrincipale()));
    fiche->Initialiser(FGestionnaireListeToken.Get());
    // What was selected in the list takes effect here, after validation; closing it any other way
    // applies nothing.
    if (ExecuterDialog(*fiche) == 1) fiche->Appliquer();
}

// Common route for the secondary dialogs, so that the static hook can answer in their place. The
// result must keep the convention of 1 for accepted.
int32_t TFicheEnvoiCourrierAssistance::ExecuterDialog(QDialog& ADialogue)
{
    return ExecuterDialogue ? ExecuterDialogue(ADialogue) : ADialogue.exec();
}

// Accepts a null or disabled control and then leaves the focus where it is, so callers need not
// test, for example, whether EditNomFichier is enabled.
void TFicheEnvoiCourrierAssistance::FocaliserSur(QWidget* AControle)
{
    if (AControle && AControle->isEnabled()) AControle->setFocus(Qt::OtherFocusReason);
}

// Gives 7 as long as the user has not changed the number.
int32_t TFicheEnvoiCourrierAssistance::GetNombreJours() const
{
    return int32_t(EditNbJours->GetValue());
}

// The message is checked, not the controls, so the edits must have been written to it beforehand,
// as PeutFermer does.
TypeErreurConformiteInfos TFicheEnvoiCourrierAssistance::VerifierConformiteSaisie()
{
    return FCourrier->VerificationConformiteInfos();
}

// Decides whether the form may close. For result 1 it writes the controls to the message, then
// checks in turn the connection, the database, the address and the required fields. The first
// failure stops the sequence, so the user sees one problem at a time.
bool TFicheEnvoiCourrierAssistance::PeutFermer(int32_t AResultat)
{
    // Cancelling skips the checks. Values already stored when a field lost the focus remain in the
    // message, so the caller must rely on the dialog's result and not on the message being
    // unchanged.
    if (AResultat != 1) return true;
    // what the edits hold, as when each was left
    EditObjetExit();
    EditNomExit();
    // Stored as typed, without the call to EditerDesAdresses that EditEmailExit makes first; the
    // format is tested further down.
    FCourrier->SetAdresseExpediteur(EditEmail->text());
    EditEtablissementExit();
    EditNomContactExit();
    MemoDescriptionExit();
    // No message is shown from here when this fails; the form just stays open.
    if (!FCourrier->VerifierConnectionInternet()) return false;
    FCourrier->SetEmailContact(FCourrier->EmailContact());
    // A checked box does not count if it is disabled or if its panel was hidden; the message then
    // goes without the database.
    FCourrier->SetAvecBase(!PanelEnvoiBase->isHidden() && CBAvecBase->isEnabled() && CBAvecBase->Checked());
    if (!FCourrier->PiecesJointes().isEmpty()) {
        for (TVWCheckBox* c : {CBPieceJointe0, CBPieceJointe1}) {
            // A box left over by InitialiserCourrier has no tag, and a missing tag reads as 0:
            // without this test it would overwrite the state of the first attachment.
            if (c->isHidden()) continue;
            const int32_t indice = c->property("tag").toInt();
            if (indice >= 0 && indice < FCourrier->PiecesJointes().size() && FCourrier->PiecesJointes()[indice])
                FCourrier->PiecesJointes()[indice]->SetAJoindre(c->isEnabled() && c->Checked());
        }
    }
    // A database sent from memory needs no file. Otherwise the file is looked up again, since it
    // may have disappeared since it was chosen.
    if (FCourrier->AvecBase() && !FCourrier->EnvoiBaseMemoire() &&
        !TCourrierAssistance::VerificationExistenceBase(FCourrier->NomBase())) {
        // A missing file blocks the closing only in the mode where the user can choose another
        // one; an empty name and a name not found have separate texts.
        if (FOptionBaseJointe == TypeOptionBaseJointe::objBaseJointeAChoisir && !PanelEnvoiBase->isHidden()) {
            MessageInformationAvecTitre(LoadResString(FCourrier->NomBase().isEmpty() ? SFecaNomBaseVide : SFecaBaseInexistante),
                                        LoadResString(SFecaEnvoiImpossible));
            FocaliserSur(EditNomFichier);
            return false;
        }
    }
    // Tested before the required fields, so that a badly formed address gets its own explanation
    // and not the general message.
    if (!TOutilsAdresseMail::SontCorrectementFormees(FCourrier->AdresseExpediteur())) {
        MessageInformationAvecTitre(LoadResString(SFecaFormatAdresse), LoadResString(SFecaEnvoiImpossible));
        FocaliserSur(EditEmail);
        return false;
    }
    const TypeErreurConformiteInfos erreur = VerifierConformiteSaisie();
    if (erreur == TypeErreurConformiteInfos::TECIAucun) return true;
    MessageInformationAvecTitre(LoadResString(SFecaChampsObligatoires), LoadResString(SFecaEnvoiImpossible));
    // The message above is the same for each kind of missing field, so the focus points to the one
    // concerned. A new error code without a case here still blocks the closing but leaves the
    // focus alone.
    switch (erreur) {
    case TypeErreurConformiteInfos::TECIDescription: FocaliserSur(MemoDescription); break;
    case TypeErreurConformiteInfos::TECINomExpediteur: FocaliserSur(EditNom); break;
    case TypeErreurConformiteInfos::TECITelephone:
        // The line for this kind may not exist in the editor, hence the test. The landline number
        // receives the focus, not the mobile.
        if (PanelTelephone->Ligne(TypeGenreTelephone::TGTFixe))
            FocaliserSur(PanelTelephone->Ligne(TypeGenreTelephone::TGTFixe)->EditNumero());
        break;
    case TypeErreurConformiteInfos::TECIEmail: FocaliserSur(EditEmail); break;
    default: break;
    }
    return false;
}

// Common exit for the two buttons. It closes the dialog only if PeutFermer agrees, and passes the
// result on to the caller.
void TFicheEnvoiCourrierAssistance::Fermer(int32_t AResultat)
{
    bool peut = false;
    try {
        // The checks can open further dialogs, and abandoning one raises EAbort, which counts here
        // as a refusal. Other exceptions are not caught.
        peut = PeutFermer(AResultat);
    } catch (const EAbort&) {
        // a cancelled settings editor: the form stays open, nothing more to say
        peut = false;
    }
    if (!peut) return;
    // Set before done, because hiding the dialog moves the focus and eventFilter must already be
    // ignoring it.
    FEnFermeture = true;
    done(AResultat);
}

void TFicheEnvoiCourrierAssistance::BtnValiderClick(QObject*)
{
    Fermer(1);
}

void TFicheEnvoiCourrierAssistance::BtnAnnulerClick(QObject*)
{
    Fermer(2);
}

void TFicheEnvoiCourrierAssistance::closeEvent(QCloseEvent* AEvent)
{
    // the close box is "Annuler"
    FEnFermeture = true;
    TVWSkinForm::closeEvent(AEvent);
}

// ---------------------------------------------------------------------------------------------

TFicheChangementAdresseContact::TFicheChangementAdresseContact(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheChangementAdresseContact"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    setWindowTitle(LoadResString(SFecaEmailDestinataire));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    edtEmailContact = NouvelEdit(Contenu(), "edtEmailContact");
    edtEmailContact->setMinimumWidth(280);
    colonne->addWidget(edtEmailContact);
    auto* boutons = new QHBoxLayout;
    btnOk = new TVWButton(Contenu());
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->SetCaption(LoadResString(SFecaValider));
    btnCancel = new TVWButton(Contenu());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadResString(SFecaAnnuler));
    for (TVWButton* b : {btnOk, btnCancel}) b->setFixedSize(90, 24);
    // The Enter key acts as the validation button.
    btnOk->setDefault(true);
    boutons->addStretch(1);
    boutons->addWidget(btnOk);
    boutons->addWidget(btnCancel);
    colonne->addLayout(boutons);
    btnOk->OnClick = TNotifyEvent::De<&TFicheChangementAdresseContact::BtnOkClick>(this);
    btnCancel->OnClick = TNotifyEvent::De<&TFicheChangementAdresseContact::BtnCancelClick>(this);
    edtEmailContact->installEventFilter(this);
    // textEdited is raised by the user's typing and not by setText, so code that changes the edit
    // by program must update FAdresse itself, as SetAdresseContact and eventFilter do.
    connect(edtEmailContact, &QLineEdit::textEdited, this, [this](const QString& ATexte) { FAdresse = ATexte; });
    resize(340, 110);
}

// Sets the field and the edit together, for the reason given by the signal used: setText alone
// would leave the old address in FAdresse.
void TFicheChangementAdresseContact::SetAdresseContact(const QString& AAdresse)
{
    FAdresse = AAdresse;
    edtEmailContact->setText(AAdresse);
}

void TFicheChangementAdresseContact::AvantAffichage()
{
    TVWSkinForm::AvantAffichage();
    // Starts from FAdresse, so SetAdresseContact must be called before the dialog is shown.
    TUtilitaireAdresseEmail::EditerDesAdresses(FAdresse, edtEmailContact);
}

bool TFicheChangementAdresseContact::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == edtEmailContact && AEvenement->type() == QEvent::FocusOut) {
        // Runs when the user leaves the edit. The text is read back after the helper has worked on
        // it, so that FAdresse matches what is displayed.
        TUtilitaireAdresseEmail::EditerDesAdresses(edtEmailContact->text(), edtEmailContact);
        FAdresse = edtEmailContact->text();
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

// Checks the address and colours it according to the result, so a refusal is visible in the edit
// itself; no message is shown. It serves both buttons and the close box.
bool TFicheChangementAdresseContact::PeutFermer()
{
    FAdresse = edtEmailContact->text();
    // A scratch font: the helper sets its colour, and that colour alone is applied to the edit.
    TFont police;
    const bool correcte = TUtilitaireAdresseEmail::SetFontPourAdresseMail(FAdresse, police, true);
    TUtilitaireAdresseEmail::AppliquerCouleurTexte(edtEmailContact, police.Color);
    return correcte;
}

void TFicheChangementAdresseContact::Fermer(int32_t AResultat)
{
    // Cancelling passes the same check as validating. The result then tells the caller whether to
    // take the address.
    if (PeutFermer()) done(AResultat);
}

void TFicheChangementAdresseContact::BtnOkClick(QObject*)
{
    Fermer(1);
}

void TFicheChangementAdresseContact::BtnCancelClick(QObject*)
{
    Fermer(2);
}

void TFicheChangementAdresseContact::closeEvent(QCloseEvent* AEvent)
{
    if (!PeutFermer()) {
        // Ignoring the event keeps the window open; the base class is not called in that case.
        AEvent->ignore();
        return;
    }
    TVWSkinForm::closeEvent(AEvent);
}

// ---------------------------------------------------------------------------------------------

TFicheCourrierParamAvances::TFicheCourrierParamAvances(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheCourrierParamAvances"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    setWindowTitle(LoadResString(SFecaParamAvances));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    rbMethodeHttp = new TVWRadioButton(Contenu());
    rbMethodeHttp->setObjectName(QStringLiteral("rbMethodeHttp"));
    rbMethodeHttp->SetCaption(LoadResString(SFecaParHttp));
    // The tag carries the sending method as an integer, which lets one click handler and one
    // selection loop serve both buttons. A button added later needs its own tag.
    rbMethodeHttp->setProperty("tag", int(TCourrierAssistance::TypeMethodeEnvoi::me_Http));
    rbMethodeSmtp = new TVWRadioButton(Contenu());
    rbMethodeSmtp->setObjectName(QStringLiteral("rbMethodeSmtp"));
    rbMethodeSmtp->SetCaption(LoadResString(SFecaParSmtp));
    rbMethodeSmtp->setProperty("tag", int(TCourrierAssistance::TypeMethodeEnvoi::me_Smtp));
    colonne->addWidget(rbMethodeHttp);
    colonne->addWidget(rbMethodeSmtp);
    auto* boutons = new QHBoxLayout;
    btnValider = new TVWButton(Contenu());
    btnValider->setObjectName(QStringLiteral("btnValider"));
    btnValider->SetCaption(LoadResString(SFecaValider));
    btnAnnuler = new TVWButton(Contenu());
    btnAnnuler->setObjectName(QStringLiteral("btnAnnuler"));
    btnAnnuler->SetCaption(LoadResString(SFecaAnnuler));
    for (TVWButton* b : {btnValider, btnAnnuler}) b->setFixedSize(90, 24);
    boutons->addStretch(1);
    boutons->addWidget(btnValider);
    boutons->addWidget(btnAnnuler);
    colonne->addLayout(boutons);
    using T = TFicheCourrierParamAvances;
    rbMethodeHttp->OnClick = TNotifyEvent::De<&T::RadioClick>(this);
    rbMethodeSmtp->OnClick = TNotifyEvent::De<&T::RadioClick>(this);
    btnValider->OnClick = TNotifyEvent::De<&T::BtnValiderClick>(this);
    btnAnnuler->OnClick = TNotifyEvent::De<&T::BtnAnnulerClick>(this);
    // Gives the pair a checked button from the start. SelectionnerMethode should still be called
    // before display, as it sets the button and FMethode together.
    TVWCustomRadioCheck::SetCheckedSansClick(rbMethodeHttp, true);
    resize(480, 140);
}

// Stores the method and checks the button whose tag equals it, without raising RadioClick. A value
// matching neither tag leaves both unchecked.
void TFicheCourrierParamAvances::SelectionnerMethode(TCourrierAssistance::TypeMethodeEnvoi AMethode)
{
    FMethode = AMethode;
    for (TVWRadioButton* r : {rbMethodeHttp, rbMethodeSmtp})
        TVWCustomRadioCheck::SetCheckedSansClick(r, r->property("tag").toInt() == int(AMethode));
}

void TFicheCourrierParamAvances::RadioClick(QObject* ASender)
{
    if (auto* r = dynamic_cast<TVWRadioButton*>(ASender))
        FMethode = TCourrierAssistance::TypeMethodeEnvoi(r->property("tag").toInt());
}

void TFicheCourrierParamAvances::BtnValiderClick(QObject*)
{
    // No check is needed here: the choice is already in FMethode, which the caller reads once the
    // dialog has closed.
    done(1);
}

void TFicheCourrierParamAvances::BtnAnnulerClick(QObject*)
{
    done(2);
}
