/*
 * Edits one SMTP configuration in a settings frame, with a menu to start from a server profile.
 * The profiles are read and sorted once, while the dialog is built, and that private copy then
 * feeds the menu; a choice overwrites what the frame shows. The dialog closes with 1 once the
 * frame accepts its entries, or with 2 when cancelled, and the caller then takes the configuration
 * from the frame, which keeps it after closing.
 */
#include "mail/ecrans/FicheConfigurationSmtp.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "core/ResourceString.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SParametresServeurSmtp, "Paramètres du serveur SMTP");
VW_RESOURCESTRING(SRecupererProfil, "Récupérer un profil d'envoi d'e-mails");
VW_RESOURCESTRING(SAnnulerConfigSmtp, "Annuler");
VW_RESOURCESTRING(SValiderConfigSmtp, "Valider");

TFicheConfigurationSmtp::TFicheConfigurationSmtp(QObject* AOwner, IInformationApplication* AInformation,
                                                 ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                 IServiceProfilsMessagerie* AServiceProfils,
                                                 const TypeParametresSmtp& AParametresSmtp, bool AAvecAnciennesVersionsTLS)
    : TVWSkinForm(AOwner, 1), FServiceProfils(AServiceProfils)
{
    setObjectName(QStringLiteral("FicheConfigurationSmtp"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    pnlProfilsMessagerie = new TVWSkinPanel(Contenu());
    pnlProfilsMessagerie->setObjectName(QStringLiteral("pnlProfilsMessagerie"));
    auto* profils = new QHBoxLayout(pnlProfilsMessagerie);
    profils->setContentsMargins(8, 6, 8, 0);
    btnRecuperationProfils = new TVWButton(pnlProfilsMessagerie);
    btnRecuperationProfils->setObjectName(QStringLiteral("btnRecuperationProfils"));
    profils->addWidget(btnRecuperationProfils);
    profils->addStretch(1);
    colonne->addWidget(pnlProfilsMessagerie);
    // The frame receives the starting configuration here and holds the only edited copy: the
    // dialog keeps none beside it.
    FFrame = NewObject<TFrameParametresMessagerie>(Contenu(), AInformation, ASessions, AAttente, AParametresSmtp,
                                                   AAvecAnciennesVersionsTLS);
    colonne->addWidget(FFrame, 1);
    pnlBoutons = new TVWSkinPanel(Contenu());
    pnlBoutons->setObjectName(QStringLiteral("pnlBoutons"));
    auto* boutons = new QHBoxLayout(pnlBoutons);
    boutons->setContentsMargins(8, 4, 8, 8);
    btnAnnuler = new TVWButton(pnlBoutons);
    btnAnnuler->setObjectName(QStringLiteral("btnAnnuler"));
    btnValider = new TVWButton(pnlBoutons);
    btnValider->setObjectName(QStringLiteral("btnValider"));
    for (TVWButton* b : {btnAnnuler, btnValider}) b->setFixedSize(90, 24);
    boutons->addStretch(1);
    boutons->addWidget(btnAnnuler);
    boutons->addWidget(btnValider);
    colonne->addWidget(pnlBoutons);
    popupChoixProfil = new QMenu(this);
    popupChoixProfil->setObjectName(QStringLiteral("popupChoixProfil"));

    btnValider->OnClick = TNotifyEvent::De<&TFicheConfigurationSmtp::btnValiderClick>(this);
    btnAnnuler->OnClick = TNotifyEvent::De<&TFicheConfigurationSmtp::btnAnnulerClick>(this);
    btnRecuperationProfils->OnClick = TNotifyEvent::De<&TFicheConfigurationSmtp::btnRecuperationProfilsClick>(this);
    // Comes last because it sets captions on the buttons and sizes the dialog from the frame, all
    // created above.
    VWSkinFormCreate();
}

TFicheConfigurationSmtp::~TFicheConfigurationSmtp() = default;

void TFicheConfigurationSmtp::VWSkinFormCreate()
{
    setWindowTitle(LoadResString(SParametresServeurSmtp));
    btnRecuperationProfils->SetCaption(LoadResString(SRecupererProfil));
    // Measured from the caption just set, plus 24 pixels of margin; before SetCaption the text to
    // measure would be missing.
    btnRecuperationProfils->setMinimumWidth(btnRecuperationProfils->fontMetrics().horizontalAdvance(btnRecuperationProfils->text()) + 24);
    btnAnnuler->SetCaption(LoadResString(SAnnulerConfigSmtp));
    btnValider->SetCaption(LoadResString(SValiderConfigSmtp));
    // Without a service FProfils stays empty, which has the same effect as an empty list or a
    // failing call: the panel is hidden.
    if (FServiceProfils) {
        try {
            FProfils = FServiceProfils->RecupererListe();
            QCollator ordre;
            ordre.setCaseSensitivity(Qt::CaseSensitive);
            // The order is the locale's alphabetical one, not that of character codes, and
            // profiles that compare equal keep the order the service gave them.
            std::stable_sort(FProfils.begin(), FProfils.end(),
                             [&](const TypeProfilMessagerie& A, const TypeProfilMessagerie& B) { return ordre.compare(A.Nom, B.Nom) < 0; });
        } catch (const std::exception&) {
            // without its profiles the dialog is the frame alone
            FProfils.clear();
        }
    }
    pnlProfilsMessagerie->setVisible(!FProfils.empty());
    // The height adds 36 for the profile panel when it shows and 40 for the buttons. A frame of
    // 500 x 400 gives 560 x 476 with profiles and 560 x 440 without.
    resize(std::max(FFrame->width(), 560), FFrame->height() + (FProfils.empty() ? 0 : 36) + 40);
}

TypeConfigSmtp TFicheConfigurationSmtp::GetConfigSmtp()
{
    // Gives the current entries whether or not they were checked, so they count only once the
    // dialog has returned 1.
    return FFrame->GetConfigSmtpSaisie();
}

void TFicheConfigurationSmtp::btnRecuperationProfilsClick(QObject*)
{
    // The menu is filled again at each click; without clearing, the names would pile up.
    popupChoixProfil->clear();
    for (size_t i = 0; i < FProfils.size(); ++i) {
        QAction* a = popupChoixProfil->addAction(FProfils[i].Nom);
        a->setData(int(i));
        // The position is captured by value and stays right because FProfils no longer changes
        // once the dialog is built.
        QObject::connect(a, &QAction::triggered, this, [this, i] { ChoisirProfil(int32_t(i)); });
    }
    // popup returns at once, without waiting for a choice; the choice arrives later through the
    // triggered signal. The menu opens at the button's lower left corner.
    popupChoixProfil->popup(btnRecuperationProfils->mapToGlobal(QPoint(0, btnRecuperationProfils->height())));
}

void TFicheConfigurationSmtp::ChoisirProfil(int32_t APosition)
{
    // A position outside the list is ignored and the frame keeps its entries.
    if (APosition < 0 || size_t(APosition) >= FProfils.size()) return;
    // Only the SMTP settings are taken: the profile's name and identifier do not follow, and later
    // edits do not reach the profile.
    FFrame->SetConfigSmtpSaisie(FProfils[size_t(APosition)].ConfigSmtp);
}

void TFicheConfigurationSmtp::btnValiderClick(QObject*)
{
    // When the check refuses the entries the dialog simply stays open, with what was typed still
    // in place.
    if (FFrame->VerifierSaisie()) done(1);
}

void TFicheConfigurationSmtp::btnAnnulerClick(QObject*)
{
    // Cancelling also gives a nonzero result, so a caller must compare with 1 rather than test for
    // nonzero.
    done(2);
}
