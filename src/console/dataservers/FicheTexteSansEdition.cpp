/*
 * Shows one text in a read-only edit and puts it on the clipboard. AfficherGUIDServeur has
 * TexteGUIDServeur work out the text, then passes it to AfficherTexteSansEdition, which stores it
 * in the form before running it. Showing the form triggers FormShow, which fills the edit, the
 * clipboard and the selection.
 */
#include "console/dataservers/FicheTexteSansEdition.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "core/ResourceString.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SFermerTexteSansEdition, "Fermer");
VW_RESOURCESTRING(STitreGUIDServeur, "GUID");

namespace {

// The answer of the window's one button.
constexpr int32_t mrClose = 8;

} // namespace

TFicheTexteSansEdition::TFicheTexteSansEdition(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    // A provisional title: AfficherTexteSansEdition replaces it before the window shows.
    setWindowTitle(QStringLiteral("TexteSansEdition"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    colonne->setSpacing(8);
    FEditTexte = new TVWEdit(Contenu());
    colonne->addWidget(FEditTexte);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    FBtnAnnuler = new TVWButton(Contenu());
    FBtnAnnuler->setFixedSize(75, 22);
    FBtnAnnuler->ModalResult = mrClose;
    boutons->addWidget(FBtnAnnuler);
    colonne->addLayout(boutons);
    resize(420, colonne->sizeHint().height());
}

void TFicheTexteSansEdition::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TFicheTexteSansEdition::FormShow()
{
    FEditTexte->setText(FTexte);
    // The copy is taken from the edit rather than from FTexte, so the clipboard holds what the
    // window displays.
    if (QClipboard* presse = QGuiApplication::clipboard()) presse->setText(FEditTexte->text());
    FEditTexte->SetReadOnly(true);
    FBtnAnnuler->SetCaption(LoadResString(SFermerTexteSansEdition));
    FEditTexte->selectAll();
    FocusControleSiPossible(FEditTexte);
}

void TFicheTexteSansEdition::reject()
{
    // The inherited reject would end the dialog with 0; this gives 8, the same result as the
    // button.
    done(mrClose);
}

void AfficherTexteSansEdition(const QString& ATitre, const QString& ATexte)
{
    std::unique_ptr<TFicheTexteSansEdition> fiche(CreerFiche<TFicheTexteSansEdition>(nullptr));
    fiche->setWindowTitle(ATitre);
    // Must come before exec, because FormShow reads the stored text when the window appears.
    fiche->SetTexte(ATexte);
    fiche->exec();
}

QString TexteGUIDServeur(TBaseXiUTI* ABase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroServeurSecondaire,
                         const QString& AGUID)
{
    QString guid = AGUID;
    // With neither a text nor a base there is no lookup and the identifier stays empty.
    if (guid.isEmpty() && ABase) {
        // A non-zero secondary number takes precedence: with data server 3 and secondary server 7,
        // record 7 of the secondary table is read and 3 is not used.
        guid = ANumeroServeurSecondaire != 0 ? ABase->XiServeurSecondaire()->GetArticle(ANumeroServeurSecondaire).GUID
                                             : ABase->XiServeurDonnees()->GetArticle(ANumeroServeurDonnees).GUID;
    }
    // Applies to a given text as well as to one read from the base: {A} becomes -Serveur "{A}".
    if (GOptionsCommunProduits.debug) guid = QStringLiteral("-Serveur \"") + guid + u'"';
    return guid;
}

void AfficherGUIDServeur(TBaseXiUTI* ABase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroServeurSecondaire,
                         const QString& AGUID)
{
    AfficherTexteSansEdition(LoadResString(STitreGUIDServeur),
                             TexteGUIDServeur(ABase, ANumeroServeurDonnees, ANumeroServeurSecondaire, AGUID));
}
