// The gallery page of a user's new PIN, light and dark, written as PNG: the window's content with
// the mail button (complete settings, a usable address) and without it, and the letter it mails
// or prints, for a name typed with an ampersand and angle brackets.
#include "console/users/EchangeMessagePIN.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The exchange of the window, its mail channel chosen by the page.
class TEchangeGalerie : public TAvecInterfaces<TObjetInterfacable, IGestionEchangeMessage>
{
    VW_CLASS(TEchangeGalerie, TObjetInterfacable)
public:
    TEchangeGalerie(typeInfoDestinataireEchange AD, bool AMail) : inherited(true), D(std::move(AD)), Mail(AMail) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    typeInfoDestinataireEchange GetDestinataire() override { return D; }
    TypeParametresSmtp GetParametresSmtp() override { return {}; }
    bool PeutEnvoyerEmail() override { return Mail; }
    bool PeutEnvoyerSMS() override { return false; }
    QString GetNomDocument() override { return QStringLiteral("PIN"); }
    typeInfoDestinataireEchange D;
    bool Mail;
};

typeInfoDestinataireEchange Destinataire()
{
    typeInfoDestinataireEchange d;
    d.Genre = TypeEmailDestinataire::ED_Utilisateur;
    d.Civilite = QStringLiteral("Mme");
    d.Prenom = QStringLiteral("Élodie");
    d.Nom = QStringLiteral("Martin & <Fils>");
    d.AdresseMail = QStringLiteral("elodie.martin@ecole.essai");
    d.AccepteMail = true;
    return d;
}

int32_t Fenetre(TCanvas& C, int32_t AX, int32_t AY, bool AMail, const QString& ATitre)
{
    const QString pin = QStringLiteral("482913");
    const QString lettre = TMessagePIN::Lettre(pin, Destinataire(), QStringLiteral("Planning & Co"));
    const RefPtr<TEchangeGalerie> echange(NewObject<TEchangeGalerie>(Destinataire(), AMail));
    std::unique_ptr<TFrameEchangeMessage, FreeObjectDeleter> frame(NewObject<TFrameEchangeMessage>(
        nullptr, QStringLiteral("Le code PIN a bien été réinitialisé"), TMessagePIN::Affichage(pin), echange.Get(),
        std::array<QString, 4>{QString(), lettre, lettre, pin}));
    frame->show();
    QApplication::processEvents();
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, *frame, AX, AY + 20, true);
    return AY + 20 + frame->height();
}

void PageCodePIN(TCanvas& C)
{
    const int32_t bas = Fenetre(C, 10, 10, true, QStringLiteral("Code PIN : e-mail et PDF"));
    Fenetre(C, 10, bas + 20, false, QStringLiteral("Code PIN : sans e-mail (paramètres incomplets)"));

    auto viewer = std::make_unique<TVWHTMLViewer>(nullptr);
    viewer->SetHTML(TMessagePIN::Lettre(QStringLiteral("482913"), Destinataire(), QStringLiteral("Planning & Co")));
    viewer->resize(560, 300);
    viewer->show();
    QApplication::processEvents();
    TitreGalerie(C, 500, 10, QStringLiteral("La lettre"));
    PoserFiche(C, *viewer, 500, 30, true);
}

} // namespace

TEST(GalerieEchangeMessagePIN, WritesTheWindowWithAndWithoutMailAndTheLetter)
{
    EcrirePageGalerie(QStringLiteral("galerie_code_pin"), {1080, 560}, PageCodePIN, 20);
}
