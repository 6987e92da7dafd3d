#include "console/users/FicheSaisirMotDePasse.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/ResourceString.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFSMMotDePasse, "Mot de passe");
VW_RESOURCESTRING(SFSMSaisissez, "Saisissez le mot de passe");
VW_RESOURCESTRING(SFSMValider, "Valider");
VW_RESOURCESTRING(SFSMAnnuler, "Annuler");

namespace {

constexpr int32_t MargeFSM = 10;
constexpr int32_t LargeurReglesFSM = 300;

} // namespace

TFicheSaisirMotDePasse::TFicheSaisirMotDePasse(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheSaisirMotDePasse"));
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* haut = new QHBoxLayout();
    haut->setContentsMargins(0, 0, 0, 0);
    PanelSaisie = new QWidget(Contenu());
    auto* saisie = new QVBoxLayout(PanelSaisie);
    saisie->setContentsMargins(MargeFSM, MargeFSM, MargeFSM, MargeFSM);
    LabelAffecter = new TVWLabel(PanelSaisie);
    EditTexte = new TVWEdit(PanelSaisie);
    EditTexte->setMinimumWidth(180);
    saisie->addWidget(LabelAffecter);
    saisie->addWidget(EditTexte);
    saisie->addStretch(1);
    PanelDroite = new QWidget(Contenu());
    auto* droite = new QVBoxLayout(PanelDroite);
    droite->setContentsMargins(0, MargeFSM, MargeFSM, 0);
    droite->addStretch(1);
    PanelDroite->setFixedWidth(LargeurReglesFSM);
    haut->addWidget(PanelSaisie, 1);
    haut->addWidget(PanelDroite);
    colonne->addLayout(haut, 1);
    PanelBoutton = new QWidget(Contenu());
    auto* boutons = new QHBoxLayout(PanelBoutton);
    boutons->setContentsMargins(MargeFSM, 6, MargeFSM, 8);
    boutons->addStretch(1);
    BtnAnnule = new TVWButton(PanelBoutton);
    BtnAnnule->setFixedSize(75, 22);
    BtnAnnule->ModalResult = mrCancel;
    // the check decides whether the click closes
    BtnValider = new TVWButton(PanelBoutton);
    BtnValider->setFixedSize(75, 22);
    BtnValider->setDefault(true);
    BtnValider->OnClick = TNotifyEvent::De<&TFicheSaisirMotDePasse::BtnValiderClick>(this);
    boutons->addWidget(BtnAnnule);
    boutons->addWidget(BtnValider);
    colonne->addWidget(PanelBoutton);
    // FormCreate
    setWindowTitle(LoadResString(SFSMMotDePasse));
    LabelAffecter->SetCaption(LoadResString(SFSMSaisissez));
    BtnValider->SetCaption(LoadResString(SFSMValider));
    BtnAnnule->SetCaption(LoadResString(SFSMAnnuler));
    connect(EditTexte, &QLineEdit::textChanged, this, [this] { EditTexteChange(); });
    resize(520, 150);
}

void TFicheSaisirMotDePasse::Initialiser(const TypeOptionsGenerationMotDePasse& AOptions, int32_t ATailleMin,
                                         int32_t AMaxLongueur, const QStringList& AChainesInterdites,
                                         IInformationApplication* AInformationApplication)
{
    FOptions = AOptions;
    FTailleMin = ATailleMin;
    FChainesInterdites = AChainesInterdites;
    if (AMaxLongueur > 0) EditTexte->setMaxLength(AMaxLongueur);
    // the link at the left of the buttons' row, level with the entry
    if (const auto information = TUtilitaireMotDePasseFrame::InformationOuProcessus(AInformationApplication)) {
        FLabelLien = new TLabelLienPolitiqueMdP(PanelBoutton, information.Get());
        static_cast<QHBoxLayout*>(PanelBoutton->layout())->insertWidget(0, FLabelLien);
    }
    FLignes = TUtilitaireMotDePasseFrame::LignesMarquees(FTailleMin, FOptions, !FChainesInterdites.isEmpty(), false, nullptr);
    FViewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(PanelDroite, FTailleMin, FOptions,
                                                                          !FChainesInterdites.isEmpty(), false, LargeurReglesFSM - MargeFSM);
    static_cast<QVBoxLayout*>(PanelDroite->layout())->insertWidget(0, FViewer);
    AgrandirSelonViewer();
}

QString TFicheSaisirMotDePasse::GetMotDePasse() const
{
    return EditTexte->text();
}

void TFicheSaisirMotDePasse::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TFicheSaisirMotDePasse::FormShow()
{
    FocusControleSiPossible(EditTexte);
    BtnValider->setEnabled(!EditTexte->text().trimmed().isEmpty());
}

bool TFicheSaisirMotDePasse::Verifier()
{
    FCoche = true;
    return TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(FTailleMin, FOptions, EditTexte->text(), FChainesInterdites,
                                                                   false, false, FViewer, &FLignes);
}

void TFicheSaisirMotDePasse::EditTexteChange()
{
    BtnValider->setEnabled(Verifier());
    AgrandirSelonViewer();
}

void TFicheSaisirMotDePasse::BtnValiderClick(QObject*)
{
    EditTexte->setText(EditTexte->text().trimmed());
    if (Verifier()) done(mrOk);
}

void TFicheSaisirMotDePasse::AgrandirSelonViewer()
{
    if (!FViewer) return;
    const int32_t besoin = MargeFSM + (FViewer->isVisibleTo(PanelDroite) ? FViewer->height() : 0) + PanelBoutton->sizeHint().height() +
                           2 * BorderWidth();
    if (besoin > height()) resize(width(), besoin);
}
