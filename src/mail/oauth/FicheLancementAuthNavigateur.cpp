/*
 * Runs the modal window in which the user authorises an OAuth request, in the browser of this
 * computer or on another device through a QR code or a copied address. While it is shown, a timer
 * posts the caller's pull request until the server answers something other than "pending"; that
 * answer is left in FAttente and the window closes with mrOk. Cancelling, Escape and closing all
 * pass through done(), which interrupts a running request. As a request pumps messages while it
 * waits, ticks and clicks can arrive in the middle of one: FRequete, FFermee and FExpiree keep
 * those cases apart.
 */
#include "mail/oauth/FicheLancementAuthNavigateur.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/GestionRapportErreur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <qrencode.h>

VW_RESOURCESTRING(SDemandeAutorisation, "Demande d'autorisation");
VW_RESOURCESTRING(SFaireDemandeNavigateur, "Faire la demande depuis mon navigateur");
VW_RESOURCESTRING(SAnnulerMaDemande, "Annuler ma demande");
VW_RESOURCESTRING(SAuthentificationDepuisCePoste, "Authentification depuis ce poste");
VW_RESOURCESTRING(SAuthentificationDepuisAutreAppareil, "Authentification depuis un autre appareil");
VW_RESOURCESTRING(SEnFlashantLeCode, "... en flashant le code ci-dessous ...");
VW_RESOURCESTRING(SEnRecopiantAdresse, "... en recopiant l'adresse ci-dessous ...");
VW_RESOURCESTRING(SEnAttenteAuthentification, "En attente de l'authentification");
VW_RESOURCESTRING(SCopierPressePapier, "Copier dans le presse-paprier");
VW_RESOURCESTRING(SNavigateurNonLance, "Impossible de lancer votre navigateur par défaut");
VW_RESOURCESTRING(SCodeASaisir, "Code à saisir sur la page d'authentification : %s");
VW_RESOURCESTRING(SDemandeAutorisationExpiree,
                  "La demande d'autorisation a expiré sans avoir été validée. Annulez-la puis faites une nouvelle demande.");
VW_RESOURCESTRING(SDemandeExpiree, "Demande expirée");
VW_RESOURCESTRING(SEchecInterrogation, "L'interrogation du serveur a échoué, elle sera retentée : %s");

namespace {

constexpr TypeCodeChar GlypheCopier = 59718;
// Blank margin around the code, in modules on each side: a reader needs it to find the edges. A
// code of 25 modules gives an image of 25 + 2 * 2 = 29.
constexpr int32_t ZoneCalme = 2;
constexpr int32_t AllongementRalentirMs = 5000;
constexpr int32_t TailleQRCodeAffiche = 168;

// Built at first use and shared by the whole process. While it is empty, btnNavigateurClick goes
// through QDesktopServices.
TFicheLancementAuthNavigateur::TOuvreurNavigateur& Ouvreur()
{
    static TFicheLancementAuthNavigateur::TOuvreurNavigateur ouvreur;
    return ouvreur;
}

// Looks for the word between double quotes in the raw bytes, without parsing the JSON: the quotes
// keep a longer word that contains it from matching, and a body that is not JSON simply does not
// match.
bool Contient(const QByteArray& ACorps, const char* AMot)
{
    return ACorps.contains(QByteArray("\"") + AMot + '"');
}

} // namespace

// One pixel per module, margin included; the caller enlarges it. A null image means an empty text
// or one that could not be encoded.
QImage ImageQRCode(const QString& ATexte)
{
    const QByteArray texte = ATexte.toUtf8();
    if (texte.isEmpty()) return {};
    // Version 0 lets the library pick the smallest size that holds the text; level M keeps the
    // code readable with about 15% of it damaged.
    QRcode* code = QRcode_encodeString8bit(texte.constData(), 0, QR_ECLEVEL_M);
    // Encoding fails when, for instance, the text is too long for the largest code.
    if (!code) return {};
    const int32_t n = code->width;
    const int32_t cote = n + 2 * ZoneCalme;
    QImage image(cote, cote, QImage::Format_RGB32);
    // A new QImage is not initialised; this also paints the margin, since the loop below sets
    // nothing but dark modules.
    image.fill(Qt::white);
    // The modules are stored row by row, one byte each. Bit 0 alone tells dark from light; the
    // other bits describe the module's role, hence the mask.
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x)
            if (code->data[y * n + x] & 1) image.setPixel(x + ZoneCalme, y + ZoneCalme, qRgb(0, 0, 0));
    // The library allocated the code, so it is released through the library, after the last read
    // of its data.
    QRcode_free(code);
    return image;
}

// Whatever is not recognised here ends the wait, refusals and server errors included. The status
// is compared as text, and a request to slow down counts as pending.
bool ReponsePullEnAttente(const QString& AStatut, const QByteArray& ACorps)
{
    return AStatut == u"428" || Contient(ACorps, "authorization_pending") || ReponsePullRalentir(ACorps);
}

bool ReponsePullRalentir(const QByteArray& ACorps)
{
    return Contient(ACorps, "slow_down");
}

// The result is null when there is no dictionary, so it has to be tested before use.
RefPtr<ISessionsClientsHttp> GetSessionsClientsHttp()
{
    TDictionnaireExtensions* d = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    RefPtr<ISessionsClientsHttp> sessions;
    if (d) d->TryGet(sessions);
    return sessions;
}

// Returns once the window is closed. ModalResult is then mrOk or mrCancel, as done() reduces every
// other value to mrCancel, and with mrOk the server's answer is in AAttente.
void AfficherLancementAuthNavigateur(QWidget* AOwner, TypeAttenteAuthNavigateur& AAttente)
{
    std::unique_ptr<TFicheLancementAuthNavigateur> fiche(CreerFiche<TFicheLancementAuthNavigateur>(AOwner, AAttente));
    AAttente.ModalResult = fiche->exec();
}

// Replaces the way the browser is opened for every later window; an empty function brings the
// default back.
void TFicheLancementAuthNavigateur::SetOuvreurNavigateur(TOuvreurNavigateur AOuvreur)
{
    Ouvreur() = std::move(AOuvreur);
}

// Creates the widgets, connects them, then fills them from FAttente. Pulling does not begin here
// but in showEvent, so a window that is never shown sends nothing.
TFicheLancementAuthNavigateur::TFicheLancementAuthNavigateur(QObject* AOwner, TypeAttenteAuthNavigateur& AAttente)
    : TVWSkinForm(AOwner, 1), FAttente(AAttente)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 10);
    colonne->setSpacing(8);

    FPanelAnnuler = new QWidget(Contenu());
    auto* annuler = new QHBoxLayout(FPanelAnnuler);
    annuler->setContentsMargins(0, 0, 0, 0);
    FLabelPatience = new TVWLabel(FPanelAnnuler);
    FVWGauge = new TVWGaugeInfinie(FPanelAnnuler);
    FVWGauge->setFixedSize(120, 14);
    FVWGauge->SetStartAuto(true);
    FVWGauge->SetCouleur(clRed);
    FVWGauge->CouleurFond = clWhite;
    FbtnAnnuler = new TVWButton(FPanelAnnuler);
    FbtnAnnuler->setFixedHeight(24);
    annuler->addWidget(FLabelPatience);
    annuler->addWidget(FVWGauge);
    annuler->addStretch(1);
    annuler->addWidget(FbtnAnnuler);
    colonne->addWidget(FPanelAnnuler);

    FHtlmViewerExplications = new TVWHTMLViewer(Contenu());
    // No scroll bars: AjusterHauteur gives the viewer the full height of its text.
    FHtlmViewerExplications->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FHtlmViewerExplications->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FHtlmViewerExplications->setFrameShape(QFrame::NoFrame);
    FHtlmViewerExplications->SetEditable(false);
    FHtlmViewerExplications->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    colonne->addWidget(FHtlmViewerExplications);

    FPanelDemandes = new QWidget(Contenu());
    auto* demandes = new QVBoxLayout(FPanelDemandes);
    demandes->setContentsMargins(0, 0, 0, 0);
    demandes->setSpacing(6);
    FLabelErreur = new TVWLabel(FPanelDemandes);
    FLabelErreur->SetWordWrap(true);
    demandes->addWidget(FLabelErreur);
    FLabelDepuisCePoste = new TVWPanelTitre(FPanelDemandes);
    demandes->addWidget(FLabelDepuisCePoste);
    auto* panelNavigateur = new QHBoxLayout;
    FbtnNavigateur = new TVWButton(FPanelDemandes);
    FbtnNavigateur->setFixedHeight(26);
    // Enter opens the browser: the way most users authenticate
    FbtnNavigateur->setDefault(true);
    panelNavigateur->addStretch(1);
    panelNavigateur->addWidget(FbtnNavigateur);
    panelNavigateur->addStretch(1);
    demandes->addLayout(panelNavigateur);
    FLabelDepuisAutrePeripherique = new TVWPanelTitre(FPanelDemandes);
    demandes->addWidget(FLabelDepuisAutrePeripherique);
    FLabelCodeUtilisateur = new TVWLabel(FPanelDemandes);
    FLabelCodeUtilisateur->SetWordWrap(true);
    demandes->addWidget(FLabelCodeUtilisateur);
    FLabelQRCode = new TVWLabel(FPanelDemandes);
    demandes->addWidget(FLabelQRCode);
    auto* panelFlash = new QHBoxLayout;
    FimgFlashCode = new QLabel(FPanelDemandes);
    FimgFlashCode->setFixedSize(TailleQRCodeAffiche, TailleQRCodeAffiche);
    FimgFlashCode->setAlignment(Qt::AlignCenter);
    panelFlash->addStretch(1);
    panelFlash->addWidget(FimgFlashCode);
    panelFlash->addStretch(1);
    demandes->addLayout(panelFlash);
    FLabelAdresse = new TVWLabel(FPanelDemandes);
    demandes->addWidget(FLabelAdresse);
    auto* panelUrl = new QHBoxLayout;
    FedUrl = new TVWEdit(FPanelDemandes);
    FedUrl->SetReadOnly(true);
    FbtnCopierUrl = new TVWFlatBoutonImage(FPanelDemandes);
    FbtnCopierUrl->setFixedSize(24, 24);
    panelUrl->addWidget(FedUrl, 1);
    panelUrl->addWidget(FbtnCopierUrl);
    demandes->addLayout(panelUrl);
    colonne->addWidget(FPanelDemandes);
    colonne->addStretch(1);

    // A repeating timer owned by the window: after a failed or pending pull the next tick comes
    // without restarting it.
    FtmPull = new QTimer(this);
    QObject::connect(FtmPull, &QTimer::timeout, this, [this] { tmPullTimer(); });
    FbtnAnnuler->OnClick = Methode<&TFicheLancementAuthNavigateur::btnAnnulerClick>(this);
    FbtnNavigateur->OnClick = Methode<&TFicheLancementAuthNavigateur::btnNavigateurClick>(this);
    FbtnCopierUrl->OnClick = Methode<&TFicheLancementAuthNavigateur::btnCopierUrlClick>(this);
    // Comes after the creation of all the widgets and of the timer, as it writes to them.
    VWSkinFormCreate();
    // A starting size; AjusterHauteur can raise the height but not reduce it.
    resize(440, 300);
    AjusterHauteur();
}

// Covers a window destroyed without passing through done(). After done() the second call changes
// nothing: no request is running and the timer is already stopped.
TFicheLancementAuthNavigateur::~TFicheLancementAuthNavigateur()
{
    VWSkinFormClose();
}

void TFicheLancementAuthNavigateur::VWSkinFormCreate()
{
    setWindowTitle(LoadResString(SDemandeAutorisation));
    FbtnNavigateur->SetCaption(LoadResString(SFaireDemandeNavigateur));
    FbtnAnnuler->SetCaption(LoadResString(SAnnulerMaDemande));
    FLabelDepuisCePoste->SetCaption(LoadResString(SAuthentificationDepuisCePoste));
    FLabelDepuisAutrePeripherique->SetCaption(LoadResString(SAuthentificationDepuisAutreAppareil));
    FLabelQRCode->SetCaption(LoadResString(SEnFlashantLeCode));
    FLabelAdresse->SetCaption(LoadResString(SEnRecopiantAdresse));
    FLabelPatience->SetCaption(LoadResString(SEnAttenteAuthentification));

    FHtlmViewerExplications->SetHTML(FAttente.Explications);
    FbtnCopierUrl->SetGlyphe(GlypheCopier, CouleurGlyphe(true));
    FbtnCopierUrl->setToolTip(LoadResString(SCopierPressePapier));
    // the skin's red, which reads on the light and the dark grounds
    FLabelErreur->SetLblStyle(TypeLblStyle::lWarning);
    FLabelErreur->hide();
    FedUrl->setText(FAttente.Adresse);
    // Shows the beginning of a long address rather than its end.
    FedUrl->setCursorPosition(0);

    // the device grant's code, without which its address is of no use
    FLabelCodeUtilisateur->SetCaption(Format(LoadResString(SCodeASaisir), {FAttente.CodeUtilisateur}));
    TFont gras = FLabelCodeUtilisateur->Font();
    gras.Style.Inclure(TFontStyle::fsBold);
    FLabelCodeUtilisateur->SetFont(gras);
    FLabelCodeUtilisateur->setVisible(!FAttente.CodeUtilisateur.isEmpty());

    // The QR code prefers its own address when there is one, and btnNavigateurClick makes the same
    // choice; the edit and the clipboard keep the plain address.
    FQRCode = ImageQRCode(FAttente.AdresseQRCode.isEmpty() ? FAttente.Adresse : FAttente.AdresseQRCode);
    if (!FQRCode.isNull()) {
        // whole pixels per module, so that a reader of the screen finds sharp modules
        const int32_t facteur = std::max(1, TailleQRCodeAffiche / FQRCode.width());
        // With an image of 29 pixels, 168 / 29 gives a factor of 5 and 145 pixels, centred in the
        // 168 of the label. FastTransformation repeats pixels without smoothing, which would blur
        // the edges.
        FimgFlashCode->setPixmap(QPixmap::fromImage(FQRCode.scaled(FQRCode.size() * facteur, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    // At least 1 ms: a QTimer with an interval of 0 fires each time the event loop is idle.
    FtmPull->setInterval(std::max(1, FAttente.IntervalleMs));
}

void TFicheLancementAuthNavigateur::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    // Spontaneous events come from the window system, such as a restore after minimising; handling
    // them would restart the current interval.
    if (AEvent->spontaneous()) return;
    AjusterHauteur();
    // The validity period runs from the first showing, and showing the window again does not
    // extend it.
    if (!FDepuis.isValid()) FDepuis.start();
    if (!FFermee && !FExpiree) FtmPull->start();
}

// The order matters: the text's height depends on the viewer's width, and the layout must be
// recomputed with that height before its sizeHint is read. The floor of 200 avoids measuring in a
// column too narrow when the layout has not been applied yet.
void TFicheLancementAuthNavigateur::AjusterHauteur()
{
    const int32_t largeur = std::max(200, FHtlmViewerExplications->width());
    FHtlmViewerExplications->setFixedHeight(std::max(1, FHtlmViewerExplications->CalculerTaille(largeur).Height()));
    Contenu()->layout()->activate();
    // an error line or the device code makes it taller
    resize(width(), std::max(height(), Contenu()->layout()->sizeHint().height()));
}

// The current interval, which exceeds FAttente.IntervalleMs once the server has asked to slow
// down.
int32_t TFicheLancementAuthNavigateur::Intervalle() const
{
    return FtmPull->interval();
}

void TFicheLancementAuthNavigateur::AfficherErreur(const QString& AMessage)
{
    FLabelErreur->SetCaption(AMessage);
    FLabelErreur->show();
    AjusterHauteur();
}

// One pull per tick, with four outcomes: expired, the window stays open with a message; failed,
// the error is shown and the next tick tries again; pending, the wait goes on; any other answer
// closes the window.
void TFicheLancementAuthNavigateur::tmPullTimer()
{
    // a tick while the wait service pumps the messages of the running pull
    if (FRequete || FFermee || FExpiree) return;
    // An ExpirationMs of 0 or less means no limit. The test is made at ticks alone: with an
    // interval of 5000 and an expiry of 12000, it is noticed at about 15000.
    if (FAttente.ExpirationMs > 0 && FDepuis.isValid() && FDepuis.elapsed() >= FAttente.ExpirationMs) {
        // Keeps showEvent from starting the timer again; from now on the user has to cancel.
        FExpiree = true;
        FtmPull->stop();
        FVWGauge->Arreter();
        FLabelPatience->SetCaption(LoadResString(SDemandeExpiree));
        AfficherErreur(LoadResString(SDemandeAutorisationExpiree));
        return;
    }
    TRequeteHttp requete(FAttente.Client, FAttente.Attente, QStringLiteral("POST"), FAttente.CheminPull, FAttente.Https, false,
                         QStringLiteral("HTTP/1.1"));
    // Publishes a local object so that VWSkinFormClose can interrupt it while Executer pumps
    // messages. Every way out of this method must reset it first, or it would point to a destroyed
    // request.
    FRequete = &requete;
    try {
        requete.Executer(FAttente.Corps, FAttente.Entete, true);
    } catch (const std::exception& e) {
        FRequete = nullptr;
        // an interrupted pull is the closing's; any other failure is retried at the next tick
        if (!FFermee) AfficherErreur(Format(LoadResString(SEchecInterrogation), {TexteException(e)}));
        return;
    }
    FRequete = nullptr;
    // Cancelled during the request: the answer is dropped, and done() is not called a second time.
    if (FFermee) return;
    // Copied out because the request disappears with this method. Pending answers are written as
    // well, each replacing the previous one.
    FAttente.StatutReponse = requete.StatutReponse();
    FAttente.StrStatutReponse = requete.StrStatutReponse();
    FAttente.TypeContenu = requete.TypeMimeReponse();
    FAttente.Reponse = requete.Reponse();
    if (FAttente.Traceur) {
        FAttente.Traceur->TracerChaine(QStringLiteral("[TFicheLancementAuthNavigateur.tmPullTimer]"));
        FAttente.Traceur->TracerChaine(FAttente.StatutReponse + QStringLiteral(", ") + FAttente.TypeContenu);
        // The final answer may contain tokens, so its body is masked before it reaches the trace.
        FAttente.Traceur->TracerChaine(MasquerSecretsTrace(QString::fromUtf8(FAttente.Reponse)));
    }
    // Increases add up: from an interval of 5000, two requests to slow down give 10000, then
    // 15000.
    if (ReponsePullEnAttente(FAttente.StatutReponse, FAttente.Reponse)) {
        // RFC 8628: every later pull 5 seconds further apart
        if (ReponsePullRalentir(FAttente.Reponse)) FtmPull->setInterval(FtmPull->interval() + AllongementRalentirMs);
        // The server answered this time, so the message of an earlier failed pull no longer
        // applies.
        if (FLabelErreur->isVisible() && !FExpiree) FLabelErreur->hide();
        return;
    }
    FtmPull->stop();
    // mrOk says that a final answer arrived, not that access was granted: a refusal ends here too,
    // and the caller has to read the status and the body.
    done(mrOk);
}

void TFicheLancementAuthNavigateur::btnNavigateurClick(QObject*)
{
    // StrictMode makes a malformed address invalid instead of letting Qt repair it into another
    // one.
    const QUrl url(FAttente.AdresseQRCode.isEmpty() ? FAttente.Adresse : FAttente.AdresseQRCode, QUrl::StrictMode);
    bool ouvert = false;
    // the browser only ever receives a web address over https
    if (url.isValid() && url.scheme() == u"https" && !url.host().isEmpty()) {
        // An opener that throws is treated like one that returns false: the user gets the message
        // and can still use the QR code or the address.
        try {
            ouvert = Ouvreur() ? Ouvreur()(url) : QDesktopServices::openUrl(url);
        } catch (const std::exception&) {
            ouvert = false;
        }
    }
    if (!ouvert) AfficherErreur(LoadResString(SNavigateurNonLance));
}

void TFicheLancementAuthNavigateur::btnCopierUrlClick(QObject*)
{
    // The address as displayed in the edit, not the QR code's, which may differ.
    QGuiApplication::clipboard()->setText(FAttente.Adresse);
}

void TFicheLancementAuthNavigateur::btnAnnulerClick(QObject*)
{
    done(mrCancel);
}

// Called by done() and by the destructor. A non-null FRequete means that Executer is still running
// further up the stack, so the request is told to stop, not destroyed.
void TFicheLancementAuthNavigateur::VWSkinFormClose()
{
    if (FRequete) FRequete->Interrompre();
    if (FtmPull) FtmPull->stop();
}

void TFicheLancementAuthNavigateur::done(int ARes)
{
    // closing the window or Escape cancels as the button does
    const int resultat = ARes == mrOk ? mrOk : mrCancel;
    // Set before the interruption: tmPullTimer reads it when Executer gives way, to tell a
    // cancelled pull from a failed one and stay silent.
    if (resultat != mrOk) FFermee = true;
    VWSkinFormClose();
    inherited::done(resultat);
}
