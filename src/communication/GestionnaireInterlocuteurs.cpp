/*
 * Keeps a list of published interlocutors in which no two share an attribute bit, and answers
 * lookups by mask from it. The free functions reach that list through the manager registered in
 * the extensions dictionary: a direct match comes first, then a peer connected to the interlocutor
 * published for the relay mask. The raising lookups wrap the searching ones, and the provider
 * class only adds a fixed relay mask.
 */
#include "communication/GestionnaireInterlocuteurs.h"
#include "communication/Interlocuteur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"

VW_RESOURCESTRING(SInterlocuteursMemesFonctions, "Deux interlocuteurs ne peuvent pas être publiés pour les mêmes fonctions.");

TGestionnaireInterlocuteurs::~TGestionnaireInterlocuteurs()
{
    Vider();
}

void TGestionnaireInterlocuteurs::Publier(IInterlocuteur* AInterlocuteur)
{
    const int32_t attributs = AInterlocuteur->GetAttributs();
    // The whole list is checked before the append, so a refusal leaves it unchanged. With 1 and 2
    // published, 3 is refused because 3 & 1 is 1; attributes of 0 overlap nothing and pass, even
    // twice.
    for (const RefPtr<IInterlocuteur>& i : FInterlocuteurs)
        if ((attributs & i->GetAttributs()) != 0) throw Exception(LoadResString(SInterlocuteursMemesFonctions));
    FInterlocuteurs.append(RefPtr<IInterlocuteur>(AInterlocuteur));
}

RefPtr<IInterlocuteur> TGestionnaireInterlocuteurs::GetInterlocuteur(int32_t AMasque)
{
    // One common bit is enough, so mask 3 finds either 1 or 2, whichever was published first.
    for (const RefPtr<IInterlocuteur>& i : FInterlocuteurs)
        if ((i->GetAttributs() & AMasque) != 0) return i;
    return nullptr;
}

void TGestionnaireInterlocuteurs::Vider()
{
    // Taken out first: disconnecting may run subscribers that look the manager up again.
    const QList<RefPtr<IInterlocuteur>> interlocuteurs = std::exchange(FInterlocuteurs, {});
    for (const RefPtr<IInterlocuteur>& i : interlocuteurs)
    {
        i->SetConnecte(false);
        i->SetGestionDonneesAnnexes(nullptr);
    }
}

bool TryGetGestionnaireInterlocuteurs(RefPtr<IGestionnaireInterlocuteurs>& AGestionnaire)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AGestionnaire);
}

RefPtr<IInterlocuteur> GetInterlocuteurPublie(int32_t AMasque)
{
    RefPtr<IGestionnaireInterlocuteurs> gestionnaire;
    if (!TryGetGestionnaireInterlocuteurs(gestionnaire)) return nullptr;
    return gestionnaire->GetInterlocuteur(AMasque);
}

RefPtr<IInterlocuteur> TrouverInterlocuteurPourFonction(int32_t AMasque, int32_t AMasqueRelais)
{
    RefPtr<IInterlocuteur> i = GetInterlocuteurPublie(AMasque);
    if (i) return i;
    // The peer returned here need not be published itself: with 4 published and connected to an 8,
    // the pair (8, 4) gives that 8.
    return TrouverInterlocuteurConnecteAvecAttributs(GetInterlocuteurPublie(AMasqueRelais).Get(), AMasque);
}

RefPtr<IInterlocuteur> GetInterlocuteurPourFonction(int32_t AMasque, int32_t AMasqueRelais)
{
    RefPtr<IInterlocuteur> i = TrouverInterlocuteurPourFonction(AMasque, AMasqueRelais);
    if (!i) throw Exception(LoadResString(SInterlocuteurNonTrouve));
    return i;
}

RefPtr<IInterlocuteur> TFournisseurInterlocuteurPublic::GetInterlocuteur(int32_t AMasque)
{
    return GetInterlocuteurPourFonction(AMasque, FMasqueRelais);
}

RefPtr<IInterlocuteur> TFournisseurInterlocuteurPublic::TrouverInterlocuteur(int32_t AMasque)
{
    return TrouverInterlocuteurPourFonction(AMasque, FMasqueRelais);
}
