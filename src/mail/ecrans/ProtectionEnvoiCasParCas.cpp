/*
 * Asks the user to confirm a send to addresses outside the internal domains. The instantiator
 * builds the protection from its configuration, and the protection's confirmation step joins the
 * addresses into one message, then passes it to a replaceable handler or, without one, to a modal
 * box.
 */
#include "mail/ecrans/ProtectionEnvoiCasParCas.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SConfirmerEnvoiHorsDomaines,
                  "Veuillez confirmer ou annuler l'envoi de courriers électroniques à ces adresses : %s");
VW_RESOURCESTRING(STitreConfirmerEnvoiHorsDomaines,
                  "Message interne : confirmation d'envoi de courriers électroniques à des adresses hors Velloria Works");

std::function<int32_t(const QString&, const QString&)>& TProtectionEnvoiCasParCas::Question()
{
    // One handler for the whole process; returning it by reference lets a caller install one by
    // assignment, or empty it to get the box back.
    static std::function<int32_t(const QString&, const QString&)> q;
    return q;
}

bool TProtectionEnvoiCasParCas::Confirmer(const QStringList& ADestinatairesExternes)
{
    const QString texte = Format(LoadResString(SConfirmerEnvoiHorsDomaines), {ADestinatairesExternes.join(QStringLiteral(", "))});
    const QString titre = LoadResString(STitreConfirmerEnvoiHorsDomaines);
    int32_t resultat;
    if (Question()) resultat = Question()(texte, titre);
    else
        resultat = MessageSimple(true, texte, titre, 5, TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel}, nullptr, true, true, 0, 0);
    // Just 1 counts as consent, so any other result refuses the send.
    return resultat == 1;
}

RefPtr<IProtectionEnvoi> TInstanciateurProtectionEnvoiCasParCas::CreerProtection()
{
    return RefPtr<IProtectionEnvoi>(NewObject<TProtectionEnvoiCasParCas>(Config()));
}

TypeConfigProtectionEnvoi ConfigProtectionEnvoiConsole()
{
    TypeConfigProtectionEnvoi c;
    c.DomainesInternes = {QStringLiteral("velloria-works.fr"), QStringLiteral("velloria-works.com")};
    return c;
}
