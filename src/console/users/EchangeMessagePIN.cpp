/*
 * Resets a user's PIN through the base's server service, then shows the new code in a window that
 * can copy it, mail it or print it to PDF. The reset object checks the rights, the user and the
 * confirmation before calling the server, then hands the PIN and the recipient to the frame. The
 * frame builds one letter for mail and print and decides which buttons show; the utility object
 * does the work behind them and answers with a result object. A null result from printing or
 * copying means success. Texts put into the HTML must be escaped before they are assembled, as the
 * later steps take the markup as it is.
 */
#include "console/users/EchangeMessagePIN.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/users/ConfirmationAvecCaseACocher.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/system/DossiersDuSysteme.h"
#include "database/base/InterfacesSessionsBase.h"
#include "mail/CourrierHtml.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/assistance/UtilitaireMailSMTP.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "network/CourrierElectronique.h"
#include "printing/CibleRapportPDF.h"
#include "servers/MiseEnServiceServeur.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QVBoxLayout>

VW_RESOURCESTRING(SPinTitre, "Le code PIN a bien été réinitialisé");
// On screen the placeholder is filled with an empty text, because the code itself goes into a
// field placed after this label.
VW_RESOURCESTRING(SPinCode, "Code PIN : %s");
VW_RESOURCESTRING(SPinCopier, "Copier");
VW_RESOURCESTRING(SPinConsigne,
                  "Copiez ce code pour le partager avec l'utilisateur concerné ou utilisez une des commandes ci-dessous afin de le communiquer.");
VW_RESOURCESTRING(SPinLettreReinit,
                  "Votre établissement a réinitialisé le code PIN requis lors des connexions à %s depuis un appareil non enregistré.");
// The placeholder receives markup, so this sentence is escaped before it is formatted, not after.
VW_RESOURCESTRING(SPinLettreNouveau, "Votre nouveau code PIN est %s.");
VW_RESOURCESTRING(SPinLettreModifier,
                  "Veuillez modifier ce code PIN au plus tôt afin de renseigner une valeur seulement connue par vous.");
VW_RESOURCESTRING(SPinLettreCordialement, "Cordialement,");
VW_RESOURCESTRING(SPinLettreAdministrateur, "Votre administrateur.");
VW_RESOURCESTRING(SPinSuperAdministrateur, "Seul un superadministrateur peut réinitialiser un code PIN");
VW_RESOURCESTRING(SPinStrategie,
                  "La réinitialisation du code PIN est impossible car cet utilisateur n'a pas choisi la stratégie de saisie d'un code PIN.");
VW_RESOURCESTRING(SPinConfirmation, "Confirmez-vous la génération d'un nouveau code PIN pour l'utilisateur sélectionné ?");
// Joined with the next text to make the box's caption, the second one between brackets.
VW_RESOURCESTRING(SPinCaseSupprimer, "Supprimer également tous les appareils ou navigateurs enregistrés");
VW_RESOURCESTRING(SPinCaseComplement, "l'utilisateur devra saisir à nouveau le nouveau code PIN sur tous ses appareils");
VW_RESOURCESTRING(SPinBtnImprimer, "Générer un PDF pour l'imprimer");
VW_RESOURCESTRING(SPinBtnMail, "Envoyer par e-mail");
VW_RESOURCESTRING(SPinBtnSMS, "Envoyer par SMS");
VW_RESOURCESTRING(SPinImpressionImpossible, "Impression impossible !");
VW_RESOURCESTRING(SPinEnvoiEmails, "Envoi d'e-mails");

namespace {

QString PinMessageDe(const std::exception& E)
{
    // The exception's bytes are read as UTF-8, which keeps the accents of the French messages.
    return QString::fromUtf8(E.what());
}

// A name going into a header or a file name: no line break, no tab.
QString PinSurUneLigne(const QString& ATexte)
{
    // Each break or tab becomes a space, then runs of blanks shrink to one and the ends are
    // trimmed: "A\r\n B" gives "A B". Replacing instead of deleting keeps the two words apart.
    QString r;
    r.reserve(ATexte.size());
    for (const QChar c : ATexte) r += (c == u'\r' || c == u'\n' || c == u'\t') ? u' ' : c;
    return r.simplified();
}

// A part of a file name: nothing that names another folder or is refused by a file system.
QString PinPartieNomFichier(const QString& ATexte)
{
    // Traced on "../x:y": the slash and the colon become underscores, giving ".._x_y"; the double
    // dot shrinks to one, and the leading dot goes, which leaves "_x_y". The double dots need a
    // loop, as one pass over four dots still leaves two. The result can be empty, which the caller
    // tests.
    QString r;
    for (const QChar c : PinSurUneLigne(ATexte)) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' ||
            c == u'|' || c.unicode() < 32)
            r += u'_';
        else
            r += c;
    }
    while (r.contains(QStringLiteral(".."))) r.replace(QStringLiteral(".."), QStringLiteral("."));
    while (r.startsWith(u'.')) r.remove(0, 1);
    return r.trimmed();
}

// Where the last letter was saved in this session: the next save dialog opens there.
QString GDossierLettres;

// Tries the folder of the last letter, then the documents folder, then the home folder. The first
// two are checked on disk each time, since a remembered folder can be removed or unplugged during
// the session.
QString PinDossierPropose()
{
    if (!GDossierLettres.isEmpty() && QFileInfo(GDossierLettres).isDir()) return GDossierLettres;
    const QString documents = DossierSystemeDocuments();
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QDir::cleanPath(documents);
    return QDir::homePath();
}

// Null when no storage is registered, and callers have to allow for that.
RefPtr<IStockageParametresInternet> PinStockageEnregistre()
{
    RefPtr<IStockageParametresInternet> s;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(s)) s = nullptr;
    return s;
}

} // namespace

// ---- the exchange

TGestionEchangeMessagePIN::TGestionEchangeMessagePIN(const typeInfoDestinataireEchange& ADestinataire,
                                                     IInformationApplication* AInformation, IStockageParametresInternet* AStockage)
    : inherited(true), FInformation(AInformation), FDestinataire(ADestinataire), FStockage(AStockage)
{
}

// Without a storage the answer is a default-built set of parameters, not an error.
TypeParametresSmtp TGestionEchangeMessagePIN::GetParametresSmtp()
{
    return FStockage ? FStockage->GetParametresSmtp() : TypeParametresSmtp{};
}

// Decides whether the mail button is worth showing. The check reports through exceptions: reaching
// the return means the settings passed, and a failure to read them counts as "cannot send".
bool TGestionEchangeMessagePIN::PeutEnvoyerEmail()
{
    if (!FStockage) return false;
    try {
        const TypeParametresEmail p = FStockage->GetMethodeEnvoiEMail();
        p.Verifier();
        return true;
    } catch (...) {
        return false;
    }
}

// ---- the utility object

TUtilitaireEchangeMessage::TUtilitaireEchangeMessage(IGestionEchangeMessage* AGestionEchangeMessage)
    : FGestionEchangeMessage(AGestionEchangeMessage)
{
}

// Reading the recipient, building the mail and sending it share one try, so a standard exception
// in any of these steps comes back as an error result carrying its text instead of leaving the
// click handler.
RefPtr<IResultat> TUtilitaireEchangeMessage::EnvoyerMessageParMail(const QString& AObjet, const QString& AMessageHTML)
{
    try {
        const typeInfoDestinataireEchange d = FGestionEchangeMessage->GetDestinataire();
        const RefPtr<IInformationApplication> information = FGestionEchangeMessage->GetInformationApplication();
        // With the application's information the standard set-up is used; without it the sender is
        // built from empty texts, so a missing information does not prevent the attempt.
        std::unique_ptr<TEnvoiCourriersHtml> envoi = information ? TEnvoiCourriersHtml::CreateStd(information.Get(), false)
                                                                 : std::make_unique<TEnvoiCourriersHtml>(QString(), QString(), false);
        TCourrierHtml* courrier = envoi->AjouterCourrier();
        // the display name is "last first"; user-typed names never add a header line
        courrier->AjouterDestinatairesDeGenre(
            TCourrierHtml::ConstruireNomsEtAdressesEMail(PinSurUneLigne(d.Nom), PinSurUneLigne(d.Prenom), PinSurUneLigne(d.AdresseMail)),
            TypeGenreDestinataireEMail::gdeDirect);
        courrier->SetObjet(AObjet);
        // Taken as finished HTML: nothing is escaped at this point, so the letter must have had
        // its names and PIN escaped when it was built.
        courrier->SetContenuHtml(AMessageHTML);
        // The storage is looked up again here, so the settings are those registered at the moment
        // of sending. The temporary reference lives until the end of the statement, long enough
        // for the pointer passed.
        const TypeParametresEmail parametres = GetParametresEnvoiEmailComplets(PinStockageEnregistre().Get());
        return envoi->EnvoyerTout(parametres, false, nullptr, false, nullptr);
    } catch (const std::exception& E) {
        return RefPtr<IResultat>(NewObject<TErreur>(PinMessageDe(E)));
    }
}

// Builds document name, first name, last name, joined by underscores. A part that is empty after
// cleaning is skipped with its underscore: for a document "D", no first name and a last name "A/B"
// the result is "D_A_B".
QString TUtilitaireEchangeMessage::NomDuJob() const
{
    const typeInfoDestinataireEchange d = FGestionEchangeMessage->GetDestinataire();
    QString nom = FGestionEchangeMessage->GetNomDocument();
    const QString prenom = PinPartieNomFichier(d.Prenom), nomFamille = PinPartieNomFichier(d.Nom);
    if (!prenom.isEmpty()) nom += u'_' + prenom;
    if (!nomFamille.isEmpty()) nom += u'_' + nomFamille;
    return nom;
}

// Sets up a report holding the letter as its one printable and a PDF file as its target, then runs
// it. Null means that it ran without an exception; an exception becomes an error result.
RefPtr<IResultat> TUtilitaireEchangeMessage::ImprimerMessage(const QString& AMessageHTML)
{
    try {
        TRapport rapport;
        TOptionsRapport& o = rapport.Options();
        o.Orientation = TPrinterOrientation::poPortrait;
        o.AvecNomEtab = true;
        o.AvecPage = false;
        o.MargesPage.SetGauche(2);
        o.MargesPage.SetDroite(2);
        o.NomDuJob = NomDuJob();
        // The pointer is not kept: the printable is tied to the report through the constructor's
        // argument.
        NewObject<TImprimableEchangeMessage>(&rapport, AMessageHTML);
        auto* cible = NewObject<TCibleRapportPDF>(&rapport);
        cible->OptionsPDF().OuvertureFichier = true;
        // without a folder the save dialog opened on the root of the disk
        cible->OptionsPDF().Repertoire = PinDossierPropose();
        // The target is added to the report's list first and then made the current one.
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        // Called once every option and the target are set, so a hook sees the final report and can
        // still change it before it runs.
        if (AvantLancement) AvantLancement(rapport);
        rapport.Lancer();
        // The folder is remembered only when a file was written; otherwise the former proposal
        // stays. A letter written as "/a/b/x.pdf" makes the next dialog open on "/a/b".
        if (!cible->FichiersEcrits().isEmpty()) GDossierLettres = QFileInfo(cible->FichiersEcrits().front()).absolutePath();
        return nullptr;
    } catch (const std::exception& E) {
        return RefPtr<IResultat>(NewObject<TErreur>(PinMessageDe(E)));
    }
}

// The text is parsed as HTML and flattened before it reaches the clipboard, so a formatted message
// can be passed as well as a bare one.
RefPtr<IResultat> TUtilitaireEchangeMessage::ConvertirVersPressePapier(const QString& AMessageHTML)
{
    try {
        THtmlDocument document;
        document.SetHTMLString(AMessageHTML);
        QGuiApplication::clipboard()->setText(document.ToPlainText(QStringLiteral(" ")));
        return nullptr;
    } catch (const std::exception& E) {
        return RefPtr<IResultat>(NewObject<TErreur>(PinMessageDe(E)));
    }
}

// ---- the printable

TImprimableEchangeMessage::TImprimableEchangeMessage(TRapport* ARapport, const QString& AMessageHTML)
    : TImprimable(ARapport), FMessageHTML(AMessageHTML)
{
    FOptions = std::make_unique<TOptionsImprimable>();
}

TImprimableEchangeMessage::~TImprimableEchangeMessage() = default;

// Puts the printable back to its starting state, so a second preparation prints the letter from
// the top. The document is rebuilt too, which drops the page heights kept from an earlier run.
void TImprimableEchangeMessage::Preparer()
{
    FTermine = false;
    FResteAImprimer = true;
    FDocument = std::make_unique<THtmlDocument>();
    FDocument->SetHTMLString(FMessageHTML);
    TImprimable::Preparer();
}

// Asks for the page's full width and the height still free. Under a tenth of the page, the full
// height is asked for instead: with a page of 1000 and 950 used, 50 is below 100, so the block
// asks for 1000; with 700 used it asks for 300.
TSize TImprimableEchangeMessage::GetTailleBloc(bool APageVierge, bool, TypeOptionsBloc& AOptionsBloc)
{
    AOptionsBloc = obBlocFixe;
    const TSize page = FRapport->TaillePage();
    // the rest of the page, a whole page once it is too short for a line
    const int32_t libre = page.cy - (FRapport->PosLigneLibreY() - FRapport->OriginePage().Y);
    return {page.cx, APageVierge || libre < page.cy / 10 ? page.cy : libre};
}

// Draws what fits in the block and notes whether text is left over. Without a document, that is
// before the preparation, it draws nothing and answers False.
bool TImprimableEchangeMessage::Imprimer(TBlocImpression& ABloc, bool)
{
    if (!FDocument) return false;
    TCanvas& c = *ABloc.Canvas();
    const TRect r = ABloc.Rect();
    using O = THtmlDocument::TypeDrawOption;
    // Asked for only while the document has none, so the heights follow the rectangle of the block
    // that triggers the call and are not recomputed for each later one.
    if (FDocument->PagesHeights().empty()) FDocument->GetPagesHeights(c, r, r.Bottom - r.Top);
    THtmlDocument::TypeDrawErrors erreurs;
    FDocument->Draw(c, r, {O::doMultiPages, O::doPrintMode}, erreurs);
    // The drawing reports leftover text through its error set. This flag is what the next step
    // reads to choose between another block and the end.
    FResteAImprimer = erreurs.Contient(THtmlDocument::TypeDrawError::deNotFinished);
    return true;
}

// Ends the printable once the last drawing left nothing over. While text remains the flag stays
// False and another block can be asked for.
void TImprimableEchangeMessage::PasserALaSuite()
{
    if (!FResteAImprimer) FTermine = true;
}

// ---- the letter

QString TMessagePIN::EchapperLettre(const QString& ATexte)
{
    // The ampersand must be replaced first: done last, it would hit the entities just written and
    // turn "&lt;" into "&amp;lt;".
    QString r = ATexte;
    r.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
    // Only a CR LF pair becomes a line break; a lone line feed stays as it is and shows as a blank
    // in HTML.
    return r.replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n"));
}

// Unlike the letter's version this one also escapes the double quote, because its result can go
// inside an attribute: a"b becomes a&quot;b and does not close the value early. Attribute values
// are passed with the line-break option off, since a tag has no place there.
QString TMessagePIN::EchapperAffichage(const QString& ATexte, bool AAvecSautsDeLigne)
{
    QString r = ATexte;
    r.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
    if (AAvecSautsDeLigne) r.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
    return r;
}

QString TMessagePIN::LigneNom(const typeInfoDestinataireEchange& ADestinataire)
{
    // Blank parts are left out, so the joined line has no doubled or leading space: "M.", " " and
    // "X" give "M. X". With all three blank the line is empty.
    QStringList parties;
    for (const QString& p : {ADestinataire.Civilite, ADestinataire.Prenom, ADestinataire.Nom})
        if (!p.trimmed().isEmpty()) parties << p.trimmed();
    return parties.join(u' ');
}

// The sentence with the PIN is put together first: its text and the PIN are each escaped, and only
// then does the bold tag go in. Escaping the finished sentence would print the tag as text.
QString TMessagePIN::Lettre(const QString& APIN, const typeInfoDestinataireEchange& ADestinataire, const QString& AProduit)
{
    // the PIN is the server's answer: text like the rest, never markup
    const QString nouveau =
        Format(EchapperLettre(LoadResString(SPinLettreNouveau)), QStringLiteral("<strong>%1</strong>").arg(EchapperLettre(APIN)));
    // The numbered placeholders follow the order of the arguments from 0, so moving an argument
    // means renumbering the pattern.
    return Format(QStringLiteral("<p>%0:s,</p><p><br/>%1:s</p><p>%2:s</p><p>%3:s</p><p><br/>%4:s<br/>&nbsp;&nbsp;%5:s</p>"),
                  EchapperLettre(LigneNom(ADestinataire)), EchapperLettre(Format(LoadResString(SPinLettreReinit), AProduit)),
                  nouveau, EchapperLettre(LoadResString(SPinLettreModifier)), EchapperLettre(LoadResString(SPinLettreCordialement)),
                  EchapperLettre(LoadResString(SPinLettreAdministrateur)));
}

QString TMessagePIN::Affichage(const QString& APIN)
{
    // the PIN goes into an attribute: escaped like every other text
    const QString champ = QStringLiteral("<input type=\"text\" value=\"%1\" readonly style=\"color: blue; font-size: 9pt; font-weight: bold;\"/>")
                              .arg(EchapperAffichage(APIN, false));
    // The name given to the button, BtnCopie, is what the frame's click handler compares with;
    // changing it on one side alone makes the copy button do nothing.
    return Format(QStringLiteral("<div style=\"font-weight: bold;\">%s</div><br /><div><span style=\"margin-right: 6px;\">%s</span>%s"
                                 "<input type=\"button\" name=\"%s\" value=\"%s\" style=\"margin-left: 3px;\"/></div><br />%s"),
                  EchapperAffichage(LoadResString(SPinTitre), false), EchapperAffichage(Format(LoadResString(SPinCode), QString()), true),
                  champ, QStringLiteral("BtnCopie"), LoadResString(SPinCopier), EchapperAffichage(LoadResString(SPinConsigne), true));
}

// ---- the frame

TFrameEchangeMessage::TFrameEchangeMessage(QWidget* AOwner, const QString& ATitre, const QString& AMessageAffiche,
                                           IGestionEchangeMessage* AGestion, const std::array<QString, 4>& ATextes)
    : inherited(AOwner), FTitre(ATitre), FTextes(ATextes), FUtilitaire(std::make_unique<TUtilitaireEchangeMessage>(AGestion))
{
    setObjectName(QStringLiteral("FrameEchangeMessage"));
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(2);
    HTMLViewerMessage = new TVWHTMLViewer(this);
    HTMLViewerMessage->setObjectName(QStringLiteral("HTMLViewerMessage"));
    HTMLViewerMessage->SetTailleAuto(ScaleSelonDPI(460), ScaleSelonDPI(400));
    // The viewer is a child of this frame and is destroyed with it, so the captured pointer stays
    // valid for as long as the event can fire.
    HTMLViewerMessage->OnButtonClick = [this](TVWCustomHTMLViewer* S, THtmlInLine* E) { HTMLViewerMessageButtonClick(S, E); };
    const auto bouton = [this](const char* ANom, TypeCodeChar AGlyphe, const QString& ACaption) {
        auto* b = new TVWFlatBoutonImage(this);
        b->setObjectName(QString::fromLatin1(ANom));
        b->setCursor(Qt::ArrowCursor);
        b->SetGlyphe(AGlyphe, clNone);   // the state's colour, readable in either mode
        b->SetCaption(QStringLiteral("  ") + ACaption);
        // the picture left of the caption: under it, a 26-pixel button draws one over the other
        b->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
        b->setFixedHeight(ScaleSelonDPI(26));
        // a press on the button once it is off (the mail after its sending) stays on it: passed up,
        // it reached the window, which started a move that the next click ended
        b->setAttribute(Qt::WA_NoMousePropagation);
        return b;
    };
    BtnMail = bouton("BtnMail", 61946, LoadResString(SPinBtnMail));
    BtnImprimer = bouton("BtnImprimer", 61487, LoadResString(SPinBtnImprimer));
    BtnSMS = bouton("BtnSMS", 61707, LoadResString(SPinBtnSMS));
    BtnMail->OnClick = TNotifyEvent::De<&TFrameEchangeMessage::BtnMailClick>(this);
    BtnImprimer->OnClick = TNotifyEvent::De<&TFrameEchangeMessage::BtnImprimerClick>(this);

    // The four texts are indexed by use: 0 for SMS, 1 for mail, 2 for print, 3 for copy. An empty
    // text for SMS, mail or print hides the matching button.
    const typeInfoDestinataireEchange d = AGestion->GetDestinataire();
    BtnSMS->setVisible(!FTextes[0].isEmpty() && AGestion->PeutEnvoyerSMS() && d.AccepteSMS);
    // The text is tested first, so the mail settings are not even read when there is nothing to
    // send. The address must also be usable, whatever the recipient accepts.
    BtnMail->setVisible(!FTextes[1].isEmpty() && AGestion->PeutEnvoyerEmail() && d.AccepteMail &&
                        TOutilsAdresseMail::EstUtilisable(d.AdresseMail));
    BtnImprimer->setVisible(!FTextes[2].isEmpty());

    HTMLViewerMessage->SetHTML(AMessageAffiche);
    // Measured after the HTML is set, at the width the viewer will have. The height is the text's
    // plus 8, at most 400: unscaled, 150 gives 158, and 395 gives 400 instead of 403.
    const TRect taille = HTMLViewerMessage->CalculerTaille(ScaleSelonDPI(460));
    HTMLViewerMessage->setFixedSize(ScaleSelonDPI(460), std::min<int32_t>(taille.Bottom - taille.Top + ScaleSelonDPI(8), ScaleSelonDPI(400)));
    pile->addWidget(HTMLViewerMessage);
    int32_t hauteur = HTMLViewerMessage->height();
    for (TVWFlatBoutonImage* b : {BtnMail, BtnImprimer, BtnSMS}) {
        pile->addWidget(b);
        // The frame is not on screen yet, so isVisible would answer False for every button;
        // isHidden tells which ones were switched off above. Unscaled, two shown buttons under a
        // viewer of 158 give 158 + 2 × (26 + 2) = 214.
        if (!b->isHidden()) hauteur += b->height() + pile->spacing();
    }
    // The size is fixed from the buttons shown now, so showing or hiding one later would need this
    // height computed again.
    setFixedSize(ScaleSelonDPI(460), hauteur);
}

TFrameEchangeMessage::~TFrameEchangeMessage() = default;

namespace {

// Shown over the PIN's window at once: a box queued behind it would wait for the window to close,
// holding the click that sent or printed in its loop meanwhile.
void PinAfficherResultat(IResultat* AResultat, const QString& ATitre)
{
    // No result and a cancellation both stay silent: a user who gave up does not need to be told.
    if (!AResultat || AResultat->EstAnnulation()) return;
    MessageSimple(true, MessageResultatAvecDetail(AResultat), ATitre,
                  AResultat->EstErreur() ? GenreMessageInformation : GenreMessageInformationTitree, TMsgDlgButtons{TMsgDlgBtn::mbClose},
                  nullptr, true, true, 1, 0);
}

} // namespace

void TFrameEchangeMessage::BtnImprimerClick(QObject*)
{
    const RefPtr<IResultat> r = FUtilitaire->ImprimerMessage(FTextes[2]);
    // Null is the success of a print, and nothing is announced for it.
    if (!r) return;
    if (AfficherResultatEchange) AfficherResultatEchange(r.Get(), LoadResString(SPinImpressionImpossible));
    else PinAfficherResultat(r.Get(), LoadResString(SPinImpressionImpossible));
}

void TFrameEchangeMessage::BtnMailClick(QObject*)
{
    // one mail per window
    BtnMail->setEnabled(false);
    // The button is switched off before this call, so a click handled while the mail is going out
    // cannot start a second one. It stays off after a failure too; another attempt takes a new
    // window.
    const RefPtr<IResultat> r = FUtilitaire->EnvoyerMessageParMail(FTitre, FTextes[1]);
    // The result is passed on without a test for null, so a hook set here has to accept one; the
    // default display tests it itself.
    if (AfficherResultatEchange) AfficherResultatEchange(r.Get(), LoadResString(SPinEnvoiEmails));
    else PinAfficherResultat(r.Get(), LoadResString(SPinEnvoiEmails));
}

void TFrameEchangeMessage::HTMLViewerMessageButtonClick(TVWCustomHTMLViewer*, THtmlInLine* AElement)
{
    // Clicks on other elements of the page, or on none, are ignored. What is copied is text 3, the
    // bare PIN, not the letter.
    if (AElement && AElement->Name() == QLatin1String("BtnCopie")) FUtilitaire->ConvertirVersPressePapier(FTextes[3]);
}

// Builds all that the window needs, shows it and returns once it is closed. The default display of
// the reset object is this function.
void TFrameEchangeMessage::AfficherMessagePIN(const QString& APIN, const typeInfoDestinataireEchange& ADestinataire,
                                              IInformationApplication* AInformation)
{
    const RefPtr<IStockageParametresInternet> stockage = PinStockageEnregistre();
    const QString produit = AInformation ? AInformation->GetNomProduit() : QString();
    const QString lettre = TMessagePIN::Lettre(APIN, ADestinataire, produit);
    // The first slot is empty, so the SMS button stays hidden here whatever the recipient accepts.
    // Mail and print share one letter.
    const std::array<QString, 4> textes{QString(), lettre, lettre, APIN};
    // Declared before the frame so that it is destroyed after it, as the frame's utility object
    // works through this exchange.
    const RefPtr<TGestionEchangeMessagePIN> echange(NewObject<TGestionEchangeMessagePIN>(ADestinataire, AInformation, stockage.Get()));
    // The frame has no parent and belongs to this pointer; it is only lent to the message box
    // below and has to live until that call returns.
    std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> frame(
        NewObject<TFrameEchangeMessage>(nullptr, LoadResString(SPinTitre), TMessagePIN::Affichage(APIN), echange.Get(), textes));
    // queued behind the pending boxes, the call returns once it is closed
    MessageSimple(true, QString(), QString(), GenreMessageInformation, TMsgDlgButtons{TMsgDlgBtn::mbClose}, frame.get(), false,
                  true, 1, 0);
}

// ---- the reset

TReinitialisationCodePIN::TReinitialisationCodePIN() : inherited(true)
{
    // The steps that talk to the user are replaceable functions, and these are their defaults.
    // Only a Yes confirms; the state is not always transmitted, so a No leaves the caller's value
    // as it was.
    Confirmer = [](bool& AEffacer) {
        const QString libelle = LoadResString(SPinCaseSupprimer) + QStringLiteral(" (") + LoadResString(SPinCaseComplement) + u')';
        return ConfirmationAvecCaseACocher(true, LoadResString(SPinConfirmation), libelle, true, true, AEffacer, QString(), false,
                                           false) == mrYes;
    };
    Informer = [](const QString& ATexte) { MessageInformation(ATexte, QString()); };
    Afficher = &TFrameEchangeMessage::AfficherMessagePIN;
    // Walks from the base to the session's user and answers False as soon as a link is missing or
    // a standard exception is thrown, so a right that cannot be established counts as absent.
    EstSuperAdministrateur = [](IGestionBaseUtilisateurs* AGestion) {
        TBaseXiUTI* base = AGestion ? AGestion->GetBaseXi() : nullptr;
        if (!base) return false;
        try {
            if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
                if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                    if (const auto session = accesseur->GetSessionCourante())
                        if (auto* uti = dynamic_cast<TQuiUTI*>(session->GetQui())) return uti->EstSuperAdministrateur();
        } catch (const std::exception&) {
        }
        return false;
    };
}

// The checks run before anything changes: active controller for a client application, rights of
// the current user, existence of the target, its PIN mode, then the confirmation. A refusal over
// the rights or the mode is explained to the user; the controller and existence checks answer
// False without a message from here.
bool TReinitialisationCodePIN::ReinitialiserCodePIN(IGestionBaseUtilisateurs* AGestionBase, IInformationApplication* AInformation,
                                                    uint32_t ANumeroUtilisateur)
{
    if (AInformation && AInformation->GetGenre() == TypeGenreApplicationVelloria::GAV_Client && !VerifierControleurActif()) return false;
    if (!EstSuperAdministrateur(AGestionBase)) {
        Informer(LoadResString(SPinSuperAdministrateur));
        return false;
    }
    TBaseXiUTI* base = AGestionBase ? AGestionBase->GetBaseXi() : nullptr;
    if (!base || !base->XiUtilisateur()->ArticleExiste(ANumeroUtilisateur)) return false;
    TypeUtilisateur utilisateur;
    try {
        // The record can still fail to be read after the existence test, hence the try around this
        // single read. The copy taken here also supplies the recipient's name and address after
        // the reset.
        utilisateur = base->XiUtilisateur()->GetArticle(ANumeroUtilisateur);
    } catch (const std::exception&) {
        return false;
    }
    if (utilisateur.GestionDoubleAuthentification.Mode != TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN) {
        Informer(LoadResString(SPinStrategie));
        return false;
    }
    // The confirmation takes this as the box's starting state, so it opens ticked, and a Yes
    // brings back what the user left in it.
    bool effacer = true;
    if (!Confirmer(effacer)) return false;
    try {
        QString pin;
        // The new code comes back in the last argument; it is the server that makes it, nothing is
        // generated on this side.
        base->Service<IServiceGestionDoubleAuthentification>()->ReInitialiserCodePIN(ANumeroUtilisateur, effacer, pin);
        typeInfoDestinataireEchange d;
        d.Genre = TypeEmailDestinataire::ED_Utilisateur;
        d.Civilite = utilisateur.Civilite;
        d.Nom = utilisateur.Nom;
        d.Prenom = utilisateur.Prenom;
        // The address is stored encrypted and is decrypted only now, once the reset has gone
        // through and the window needs it.
        d.AdresseMail = base->XiUtilisateur()->DechiffrerChaineSensible(utilisateur.Email);
        // Both acceptances are forced on, so the mail button depends on the settings and the
        // address alone.
        d.AccepteMail = true;
        d.AccepteSMS = true;
        Afficher(pin, d, AInformation);
        return true;
    } catch (const std::exception& E) {
        Informer(PinMessageDe(E));
        return false;
    }
}

void EnregistrerReinitialisationCodePIN()
{
    const RefPtr<TReinitialisationCodePIN> pin(NewObject<TReinitialisationCodePIN>());
    // Filed under the interface's identifier, which is how other code asks the dictionary for the
    // reset without knowing this class.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IReinitialisationCodePIN::IID, pin.Get());
}
