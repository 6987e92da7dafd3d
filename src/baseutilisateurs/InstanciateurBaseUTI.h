#pragma once
// The makers of the console's user bases: the pair of a base in memory and its persisted base,
// with the user-base formatters and file, the receiver of the server's command flows and of the
// servers' running states, and, for the product's base, its version, product and initial
// articles (among them the two initial groups of users).
#include "baseutilisateurs/ArticlesInitiauxUTI.h"
#include "baseutilisateurs/NetBaseUTI.h"
#include "database/base/InstanciateurBase.h"
#include <functional>

class TInstanciateurBaseUTI : public TCustomInstanciateurBase
{
    VW_CLASS(TInstanciateurBaseUTI, TCustomInstanciateurBase)
public:
    TInstanciateurBaseUTI(IInterface* AEnvironnement, IInterface* ASourceContextes, ISuiveurInstanciateurBase* ASuiveur,
                          IGestionChiffrementAsymSecretChiffrementSymetrique* AChiffrementClient, uint8_t AOptions);

    RefPtr<IListeNetFormatterClass> GetListeFormatters() override;
    TFichierNetBase* CreerFichier(TNetBase* ABase) override;

    uint8_t Options() const { return FOptions; }

private:
    uint8_t FOptions;
    RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> FChiffrementClient;
};

// The caller's own objects, added to every new pair.
using TProcAjoutObjetsSpecifiques = std::function<void(TBaseXiUTI* ABaseXi, TNetBaseUTI* ANetBase)>;

// Interlocutor kinds asked of the provider.
inline constexpr int32_t GenreInterlocuteurServeurAdministre = 1024;
inline constexpr int32_t GenreInterlocuteurClientControleur = 4;

class TInstanciateurBaseUTIClient : public TInstanciateurBaseUTI
{
    VW_CLASS(TInstanciateurBaseUTIClient, TInstanciateurBaseUTI)
public:
    TInstanciateurBaseUTIClient(IInterface* AEnvironnement, IInterface* ASourceContextes, ISuiveurInstanciateurBase* ASuiveur,
                                IGestionChiffrementAsymSecretChiffrementSymetrique* AChiffrementClient, uint8_t AOptions,
                                uint8_t AOptions2, IFournisseurInterlocuteur* AFournisseurInterlocuteurs,
                                int32_t AGenreInterlocuteur, TProcAjoutObjetsSpecifiques AAjoutObjetsSpecifiques = {});

    // AType 0: the main pair, published; 1: a secondary pair, not published. The caller owns both.
    void CreerBase(int32_t AType, TBaseXi*& ABaseXi, TNetBase*& ANetBase) override;
    virtual void Instancier(uint8_t AType, TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase);
    void GetInterlocuteurs(QList<RefPtr<IInterlocuteur>>& AListe, bool AAvecInterlocuteurs) override;
    uint8_t Options2() const { return FOptions2; }
    // The sessions the bases made from now on answer as theirs (the console's logged-in operator:
    // who may reset a PIN or a password); none by default.
    void SetFournisseurSession(IInterface* AFournisseur) { FFournisseurSession = AFournisseur; }

private:
    uint8_t FOptions2;
    RefPtr<IInterface> FFournisseurSession;
    RefPtr<IFournisseurInterlocuteur> FFournisseurInterlocuteurs;
    int32_t FGenreInterlocuteur;
    TProcAjoutObjetsSpecifiques FAjoutObjetsSpecifiques;
};

class TInstanciateurBaseUTIMDClient : public TInstanciateurBaseUTIClient
{
    VW_CLASS(TInstanciateurBaseUTIMDClient, TInstanciateurBaseUTIClient)
public:
    using TInstanciateurBaseUTIClient::TInstanciateurBaseUTIClient;
    // Version {8,0,12,0}, product PVW_MD only, and the initial articles of the product.
    void Instancier(uint8_t AType, TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase) override;
};
