#pragma once
// The sessions of a data server as the connected-users list shows them: the server's answer
// turned into a tree of rows (relays over the clients behind them, and with "Ordonner par mode
// de connexion" the connection modes over everything) with the seven column texts computed when
// the list is filled.
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"
#include "application/ServiceVelloriaActualisation.h"
#include "application/identite/AffichageUtilisateursConnectes.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <array>
#include <functional>

// What the list does to the server's sessions.
struct IActionAffichageUtilisateurConnecte : virtual IInterface
{
    VW_INTERFACE(IActionAffichageUtilisateurConnecte, "{6D2F4A81-3C57-4E09-B6A2-5E81C47D93F0}")
    virtual void Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode) = 0;
    // The object refreshed after a disconnection; nil unregisters.
    virtual void SetActualisable(IActualisable* AObjet) = 0;
    virtual TGUID GetSessionAProteger() = 0;
    virtual void DemanderInfosClients(const TypeSessionsClients& ASessions) = 0;
};

class TAffichageListeUtilisateurConnecte : public TXiTableAffListe<TypeAffUtilisateurConnecte>
{
    VW_CLASS(TAffichageListeUtilisateurConnecte, TXiTableAffListe_)
public:
    TAffichageListeUtilisateurConnecte();

    // All rows rebuilt from the server's answer. A failing call leaves the rows added so far.
    void RemplirDepuisServeur(IServiceInfosServeur* AServeur);
    // The same from rows already received.
    void Remplir(const TAffUtilisateurConnecteDynArray& ALignes, bool AServeurModeExclusif);
    void SetColonnesTri(const std::array<TypeColonneUtilisateurConnecte, 2>& AColonnes);
    const std::array<TypeColonneUtilisateurConnecte, 2>& ColonnesTri() const { return FColonnesTri; }

    int32_t ComparerPourTri(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B) override;
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;

    // The text of one column of a row, as the fill computes it.
    QString Texte(const TypeAffUtilisateurConnecte& ALigne, TypeColonneUtilisateurConnecte AColonne) const;
    // The rows in display order (tests and copies).
    QList<uint32_t> NumerosAffiches();

    bool ServeurModeExclusif = false;
    bool AfficherVersion = false;
    bool OrdonnerParMode = false;
    // The clock of the durations; the local time unless a test sets one.
    std::function<TDateTime()> Horloge;

private:
    void CalculerTextes(TypeAffUtilisateurConnecte& ALigne, int32_t ANombreClientsRelais) const;
    int32_t ComparerColonne(const TypeAffUtilisateurConnecte& A, const TypeAffUtilisateurConnecte& B,
                            TypeColonneUtilisateurConnecte AColonne) const;
    std::array<TypeColonneUtilisateurConnecte, 2> FColonnesTri{TypeColonneUtilisateurConnecte::TCUC_Poste,
                                                                 TypeColonneUtilisateurConnecte::TCUC_NomUtil};
};

// The sessions a selection of rows designates for the information request: the machine name is
// the part of the station before its first colon, less the character just before it, when that
// colon stands at position 3 or later; else the whole station.
QString NomPosteDeSession(const QString& APoste);
