/*
 * Relays the connections and disconnections of an interlocutor to subscribers grouped by function
 * code. The registry places a small subscriber of its own on the interlocutor; events pass through
 * it to Notifier, which filters the groups by the interlocutor's attributes. TAbonneNotifCS sits
 * at the receiving end and remembers the last connected interlocutor, so the nil sent by Detacher
 * can still be resolved. The proxy declarer is independent of this path.
 */
#include "communication/AbonneurInterlocuteur.h"
#include "communication/GestionnaireInterlocuteurs.h"

void TDeclProxyNotification::DeclarerProxy(IProxyServiceInvocable* AProxy)
{
    // The invoker is set first, so the proxy is complete by the time the multicaster knows it.
    AProxy->SetInvocateur(FInvocateurService.Get());
    FGestInvocateursCS->AjouterProxy(AProxy, TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
}

void TAbonneNotifCS::SurConnexionInterlocuteur(bool AConnecte, IInterlocuteur* AInterlocuteur)
{
    if (AConnecte)
    {
        // The field is stored after the handler returns: inside the handler, GetInterlocuteur
        // still gives the previous value.
        TraiterConnexionInterlocuteur(true, AInterlocuteur);
        FInterlocuteur = AInterlocuteur;
        return;
    }
    // Taken first: the descendant may be told again from inside its handler.
    const RefPtr<IInterlocuteur> garde = std::exchange(FInterlocuteur, nullptr);
    // An interlocutor passed in wins over the remembered one. With neither, nothing is called, so
    // a disconnection followed by the nil one from Detacher reaches the descendant once.
    if (AInterlocuteur)
        TraiterConnexionInterlocuteur(false, AInterlocuteur);
    else if (garde)
        TraiterConnexionInterlocuteur(false, garde.Get());
}

// The registry's own subscriber to the watched interlocutor; its back reference is not counted
// (the registry holds it) and is cut when the registry detaches.
class TAbonneInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteur, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteur(TAbonneurInterlocuteur* AAbonneur) : inherited(true), FAbonneur(AAbonneur) {}
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FAbonneur) FAbonneur->Notifier(true, AInterlocuteur.Get());
    }
    void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (FAbonneur) FAbonneur->Notifier(false, AInterlocuteur.Get());
    }
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}
    void Detacher() { FAbonneur = nullptr; }

private:
    TAbonneurInterlocuteur* FAbonneur;
};

TAbonneurInterlocuteur::TAbonneurInterlocuteur(IInterlocuteur* AInterlocuteur)
    : inherited(true), FInterlocuteur(AInterlocuteur), FAbonne(NewObject<TAbonneInterlocuteur>(this))
{
    // AInterlocuteur must not be nil, since it is used here at once.
    FInterlocuteur->GetAbonnes()->Abonner(FAbonne.Get(), false);
}

TAbonneurInterlocuteur::~TAbonneurInterlocuteur()
{
    if (FInterlocuteur) Detacher();
    // Done even if the registry was detached earlier: another holder may keep FAbonne alive, and
    // its bare pointer must not outlast the registry.
    FAbonne->Detacher();
}

void TAbonneurInterlocuteur::AbonnerPourFonction(int32_t AFonction, int32_t AFonctionRelais, IAbonneNotifCS* AAbonne)
{
    auto it = std::find_if(FAbonnes.begin(), FAbonnes.end(),
                           [&](const TypeAbonnesParFonction& r) { return r.FonctionServeur == AFonction; });
    if (it == FAbonnes.end())
    {
        FAbonnes.append(TypeAbonnesParFonction{AFonction, {}});
        it = std::prev(FAbonnes.end());
    }
    // Duplicates are not filtered: a subscriber added twice for a function is told twice, and each
    // unsubscription removes one entry.
    it->Abonnes.append(RefPtr<IAbonneNotifCS>(AAbonne));
    if (const RefPtr<IInterlocuteur> i = TrouverInterlocuteurPourFonction(AFonction, AFonctionRelais))
        AAbonne->SurConnexionInterlocuteur(true, i.Get());
}

void TAbonneurInterlocuteur::DesabonnerPourFonction(int32_t AFonction, IAbonneNotifCS* AAbonne)
{
    for (TypeAbonnesParFonction& r : FAbonnes)
    {
        if (r.FonctionServeur != AFonction) continue;
        for (qsizetype k = 0; k < r.Abonnes.size(); ++k)
            if (r.Abonnes[k].Get() == AAbonne)
            {
                r.Abonnes.removeAt(k);
                break;
            }
        // AbonnerPourFonction keeps one group per code, so the search can stop here. An emptied
        // group stays in the list and is reused by the next subscription.
        return;
    }
}

void TAbonneurInterlocuteur::Detacher()
{
    if (FInterlocuteur)
    {
        FInterlocuteur->GetAbonnes()->Desabonner(FAbonne.Get());
        FInterlocuteur = nullptr;
    }
    // The list is emptied before anyone is told, so a subscriber that calls back finds no old
    // entries, and a second Detacher does not tell them again.
    const QList<TypeAbonnesParFonction> abonnes = std::exchange(FAbonnes, {});
    for (const TypeAbonnesParFonction& r : abonnes)
        for (const RefPtr<IAbonneNotifCS>& a : r.Abonnes) a->SurConnexionInterlocuteur(false, nullptr);
}

void TAbonneurInterlocuteur::Notifier(bool AConnecte, IInterlocuteur* AInterlocuteur)
{
    const int32_t attributs = AInterlocuteur->GetAttributs();
    // On copies: a subscriber may subscribe or unsubscribe others while it is told.
    const QList<TypeAbonnesParFonction> abonnes = FAbonnes;
    for (const TypeAbonnesParFonction& r : abonnes)
    {
        // Every bit of the function must be present in the attributes: function 6 matches
        // attributes 7 (6 & 7 = 6) but not 5 (6 & 5 = 4). Function 0 matches any interlocutor.
        if ((r.FonctionServeur & attributs) != r.FonctionServeur) continue;
        for (const RefPtr<IAbonneNotifCS>& a : r.Abonnes) a->SurConnexionInterlocuteur(AConnecte, AInterlocuteur);
    }
}
