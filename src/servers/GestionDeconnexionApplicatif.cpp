/*
 * Funnels three entry points into Etapes, which calls the owner's handler first and then raises
 * the two events on the manager taken from the TCP client at construction. Deconnecter serves a
 * direct request, SurDeconnecteClient a notice that names one connection, and
 * SurDeconnexionImminente a notice that names none. Where the client is deactivated, this comes
 * before Etapes, so the handler and the events run afterwards.
 */
#include "servers/GestionDeconnexionApplicatif.h"

TGestionDeconnexionApplicatif::TGestionDeconnexionApplicatif(TVwClient* AClientTcp, TSurDeconnexionApplicatif ASurDeconnexion)
    : inherited(true),
      FGestionnaireEvenements(AClientTcp->GetGestionnaireEvenements()),
      FSurDeconnexion(std::move(ASurDeconnexion)),
      FClientTcp(AClientTcp)
{
}

void TGestionDeconnexionApplicatif::Etapes(int32_t AIdentConnexion, const QString& ANomCanal, TypeModeDeconnexionApplicatif AMode,
                                           int64_t ADelaiMs)
{
    if (FSurDeconnexion) FSurDeconnexion(AIdentConnexion, AMode, ADelaiMs);
    DeclencherEvenement<TEvenementDeconnexionApplicatif>(FGestionnaireEvenements, AMode, ADelaiMs);
    DeclencherEvenement<TEvenementDeconnexionApplicatifBasNiveau>(FGestionnaireEvenements, ANomCanal, AMode, ADelaiMs);
}

void TGestionDeconnexionApplicatif::DesactiverClient()
{
    FClientTcp->Desactiver(TypeContexteDesactivation::Create(TypeModeDeconnexionApplicatif::MDA_Aucun, false), true);
}

void TGestionDeconnexionApplicatif::Deconnecter(TypeModeDeconnexionApplicatif AMode, int64_t ADelaiMs, bool ADesactiver)
{
    // Both values are copied out before the deactivation, so that Etapes reports the connection as
    // it stood when the request came in.
    const int32_t ident = FClientTcp->Client()->IdentConnexionDirecte();
    const QString canal = FClientTcp->Client()->NomCanal();
    if (ADesactiver) DesactiverClient();
    Etapes(ident, canal, AMode, ADelaiMs);
}

void TGestionDeconnexionApplicatif::SurDeconnecteClient(int32_t aIdentConnexion, int32_t, TypeModeDeconnexionApplicatif aMode,
                                                        int64_t ADelaiAvantReconnexionMs)
{
    // a notification for another connection of the server is not ours
    if (aIdentConnexion != FClientTcp->Client()->IdentConnexionDirecte()) return;
    const QString canal = FClientTcp->Client()->NomCanal();
    DesactiverClient();
    Etapes(aIdentConnexion, canal, aMode, ADelaiAvantReconnexionMs);
}

void TGestionDeconnexionApplicatif::SurDeconnexionImminente(TypeModeDeconnexionApplicatif aMode)
{
    // No connection is named, so 0, an empty channel name and no delay are passed on, and the
    // client is not deactivated.
    Etapes(0, QString(), aMode, 0);
}
