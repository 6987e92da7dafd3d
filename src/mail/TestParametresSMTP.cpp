/*
 * Tries out SMTP settings by sending one mail from the account in use to itself. The account and
 * the server configuration are marked confirmed and stored before anything is checked, so they
 * stay so whatever happens next. The send parameters then come from the manager, and the outcome
 * is the result of the sending or an error result made from the exception.
 */
#include "mail/TestParametresSMTP.h"
#include "application/identite/InformationApplication.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "mail/EnvoiCourriersHtml.h"
#include "network/UrlDecomposee.h"

VW_RESOURCESTRING(SObjetTestEnvoiEMail, "Test d'envoi d'e-mail (%0:s, %1:s)");
VW_RESOURCESTRING(SCorpsTestEnvoiEMail, "Ceci est un test.");

namespace {
const QString FormatHtmlTest = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n  <head>\r\n    <meta http-equiv=\"Content-Type\"\r\n"
    "          content=\"text/html; charset=us-ascii\">\r\n    <title>%0:s</title>\r\n  </head>\r\n  <body>\r\n    <p>%1:s</p>\r\n"
    "  </body>\r\n</html>");
} // namespace

TTestParametresSMTP::TTestParametresSMTP(IInformationApplication* AInformationApplication)
    : FInformationApplication(AInformationApplication)
{
}

QString TTestParametresSMTP::Objet() const
{
    return Format(LoadResString(SObjetTestEnvoiEMail), GetNomDNSCompletMachine().toLower(), FInformationApplication->GetNomAvecVersion(4, 0));
}

RefPtr<IResultat> TTestParametresSMTP::Tester(ICallbackEMail* ACallback)
{
    try {
        // A copy: the change reaches the settings only through AjouterInfoExpediteur below, which
        // replaces the account of that address or adds it when the list has none.
        TypeInfoExpediteurSmtp compte = FParametresSmtp.GetInfoExpediteur();
        compte.Confirmes = true;
        TypeComptesExpediteur comptes = FParametresSmtp.ComptesExpediteur.Dupliquer();
        comptes.AjouterInfoExpediteur(compte);
        FParametresSmtp.ComptesExpediteur = comptes;
        FParametresSmtp.ConfigSmtp.Confirmes = true;
        // Raises when the settings are incomplete, which is why it comes after the confirmed
        // account and flag are stored.
        FParametresSmtp.Verifier();
        const TypeParametresEmail parametres = ParametresEmailDe(FGestionnaireMethodeEnvoiEMail.Get(), FParametresSmtp);
        parametres.Verifier();
        const QString objet = Objet();
        TEnvoiCourriersHtml envoi(FInformationApplication->GetNomProduit(), FInformationApplication->GetNomAvecVersion(4, 0), false);
        TCourrierHtml* courrier = envoi.AjouterCourrier();
        courrier->AjouterDestinataireDeGenre(compte.NomEtAdresse, TypeGenreDestinataireEMail::gdeDirect);
        courrier->SetObjet(objet);
        courrier->SetContenuHtml(Format(FormatHtmlTest, objet, LoadResString(SCorpsTestEnvoiEMail)));
        return envoi.EnvoyerTout(parametres, false, FTraceur, true, ACallback);
    } catch (const Exception& E) {
        // The only way out for a failure: callers look at EstErreur and need no handler of their
        // own.
        return RefPtr<IResultat>(NewObject<TErreur>(E.Message()));
    } catch (const std::exception& E) {
        return RefPtr<IResultat>(NewObject<TErreur>(QString::fromUtf8(E.what())));
    }
}
