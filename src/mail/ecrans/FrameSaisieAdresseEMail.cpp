/*
 * Asks for one e-mail address with a wrapped label above an edit field, in a frame just tall
 * enough for both. The constructor lays out the controls without text and hooks the creation
 * event, which sets the title and the label's text and then fixes the height. Once the frame is
 * visible the focus goes to the field. SetAdresse and GetAdresse carry the text in and out without
 * checking or trimming it.
 */
#include "mail/ecrans/FrameSaisieAdresseEMail.h"

#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"

#include <QVBoxLayout>

VW_RESOURCESTRING(STesterEnvoiEMailsAdresse, "Tester l'envoi d'e-mails");
VW_RESOURCESTRING(SSaisirAdresseTest, "Veuillez saisir une adresse e-mail pour pouvoir tester l'envoi.");

TFrameSaisieAdresseEMail::TFrameSaisieAdresseEMail(QWidget* AOwner) : TVWSkinFrame(AOwner)
{
    setObjectName(QStringLiteral("FrameSaisieAdresseEMail"));
    OnCreate = TFrameEvent::De<&TFrameSaisieAdresseEMail::VWSkinFrameCreate>(this);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);
    FlblSaisieAdresse = new TVWLabel(Contenu());
    FlblSaisieAdresse->setObjectName(QStringLiteral("lblSaisieAdresse"));
    FlblSaisieAdresse->SetWordWrap(true);
    FedtSaisieAdresse = new TVWEdit(Contenu());
    FedtSaisieAdresse->setObjectName(QStringLiteral("edtSaisieAdresse"));
    colonne->addWidget(FlblSaisieAdresse);
    colonne->addWidget(FedtSaisieAdresse);
    colonne->addStretch(1);
}

void TFrameSaisieAdresseEMail::VWSkinFrameCreate()
{
    setWindowTitle(LoadResString(STesterEnvoiEMailsAdresse));
    FlblSaisieAdresse->SetCaption(LoadResString(SSaisirAdresseTest));
    AjusterHauteur();
}

// Has to run after the caption is set, since the wrapped label's height depends on its text.
void TFrameSaisieAdresseEMail::AjusterHauteur()
{
    // 16 is the two side margins of 8, so a width of 320 leaves 304 for the label. The floor of
    // 100 covers a frame that has no useful width yet.
    const int32_t largeur = std::max(width() - 16, 100);
    const int32_t hLibelle = FlblSaisieAdresse->heightForWidth(largeur) > 0 ? FlblSaisieAdresse->heightForWidth(largeur)
                                                                            : FlblSaisieAdresse->sizeHint().height();
    // The figures repeat the constructor's margins and spacing and must change with them: a label
    // of 32 and an edit of 24 give 8 + 32 + 6 + 24 + 8 = 78.
    const int32_t hauteur = 8 + hLibelle + 6 + FedtSaisieAdresse->sizeHint().height() + 8;
    // the dialog holding the frame is no taller than the frame allows
    setFixedHeight(hauteur);
}

void TFrameSaisieAdresseEMail::DoShowingChanged()
{
    inherited::DoShowingChanged();
    if (isVisible()) FocusControleSiPossible(FedtSaisieAdresse);
}

void TFrameSaisieAdresseEMail::SetAdresse(const QString& AAdresse)
{
    if (AAdresse.isEmpty()) return;
    FedtSaisieAdresse->setText(AAdresse);
    TUtilitaireAdresseEmail::AppliquerCouleurTexte(FedtSaisieAdresse, TUtilitaireAdresseEmail::CouleurAdresseMalFormee);
}

QString TFrameSaisieAdresseEMail::GetAdresse() const
{
    return FedtSaisieAdresse->text();
}
