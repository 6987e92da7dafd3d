#pragma once
// What the state machine of the console's controller connection shares with the rest of the
// console: its states and its subscribers, the information object of the connection (the login
// information of the next login, the timing of connection attempts, the re-establishment mode),
// the data of one re-establishment period, and the check of the replies to the search for
// servers.
#include "application/identite/Version.h"
#include "communication/DeclarationsInterlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "sessions/login/InfosLogin.h"
#include "sessions/types/ConstantesSessions.h"
#include <functional>
#include <memory>

VW_ENUM(TypeEtatClientControleurMD, uint8_t, ECC_SuspendreRecherche, ECC_RechercheSuspendue, ECC_DeconnecteDuControleur,
        ECC_EnRechercheDuControleur, ECC_ControleurTrouveOuDeconnecteDuServeur, ECC_EnCoursDeConnexion,
        ECC_ConnecteAuControleur, ECC_ConnexionPrete, ECC_ServeurDonneesCharge, ECC_EnCoursDeSaisieDuLogin,
        ECC_LoginSaisi, ECC_EnCoursDeLogin, ECC_Logue, ECC_EnEdition);
#define VW_SERVICE_IAbonneChangementEtatMachineAEtatsClientControleurMD(METHODE) \
    METHODE(void, SurChangementEtat, (TypeEtatClientControleurMD, AAncienEtat), (TypeEtatClientControleurMD, ANouvelEtat))
VW_SERVICE_INVOCABLE(IAbonneChangementEtatMachineAEtatsClientControleurMD,
                     ConstantesSessions::GuidIAbonneChangementEtatMachineAEtatsClientControleurMD,
                     VW_SERVICE_IAbonneChangementEtatMachineAEtatsClientControleurMD)

// The period's data as its subscribers reach it (they receive it as IInfosRetablissementConnexion,
// declared with the interlocutor's notices): what they keep during the period, by class.
struct IPriveeInfosRetablissementConnexion : virtual IInfosRetablissementConnexion
{
    VW_INTERFACE(IPriveeInfosRetablissementConnexion, "{720D8750-63FF-4A1A-9EB3-BCA4875ABE37}")
    virtual TDictionnaireObjetParClasseEx* GetObjetsParClasse() = 0;
    virtual void Vider() = 0;
};

class TInfosRetablissementConnexion
    : public TAvecInterfaces<TObjetInterfacable, IInfosRetablissementConnexion, IPriveeInfosRetablissementConnexion>
{
    VW_CLASS(TInfosRetablissementConnexion, TObjetInterfacable)
public:
    TInfosRetablissementConnexion() : inherited(true), FObjets(NewObject<TDictionnaireObjetParClasseEx>()) {}
    TDictionnaireObjetParClasseEx* GetObjetsParClasse() override { return FObjets.get(); }
    void Vider() override { FObjets->Vider(); }

private:
    std::unique_ptr<TDictionnaireObjetParClasseEx, FreeObjectDeleter> FObjets;
};

struct IInformationsMachineAEtats : virtual IInterface
{
    VW_INTERFACE(IInformationsMachineAEtats, "{000F1D9A-9D10-4FDB-B4E8-6F5050B6A68F}")
    virtual QString GetTexte1() = 0;
    virtual void SetTexte1(const QString& AValeur) = 0;
    virtual uint16_t GetNombre1() = 0;
    virtual void SetNombre1(uint16_t AValeur) = 0;
    virtual int32_t GetNombre2() = 0;
    virtual void SetNombre2(int32_t AValeur) = 0;
    virtual TypeVersion GetVersion() = 0;
    virtual void SetVersion(const TypeVersion& AValeur) = 0;
    virtual RefPtr<IInfosLogin> GetInfosLogin() = 0;
    virtual void SetInfosLogin(IInfosLogin* AValeur) = 0;
    virtual bool GetDrapeau5() = 0;
    virtual void SetDrapeau5(bool AValeur) = 0;
    virtual uint8_t GetDrapeau1() = 0;
    virtual void SetDrapeau1(uint8_t AValeur) = 0;
    virtual QString GetTexte2() = 0;
    virtual void SetTexte2(const QString& AValeur) = 0;
    virtual uint8_t GetDrapeau2() = 0;
    virtual void SetDrapeau2(uint8_t AValeur) = 0;
    virtual QString GetTexte3() = 0;
    virtual void SetTexte3(const QString& AValeur) = 0;
    // Nothing when already in the mode: the first period and its ticks stay.
    virtual void EntrerModeRetablissementConnexion(int32_t ANbMaxSecondes) = 0;
    // Nothing outside the mode. The period ends even when a subscriber raises.
    virtual void SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison) = 0;
    virtual uint8_t GetDrapeau4() = 0;
    virtual void SetDrapeau4(uint8_t AValeur) = 0;
    virtual bool EstEnModeRetablissementConnexion() = 0;
    // Attempts wanted, or in the re-establishment mode.
    virtual bool TentativesActives() = 0;
    // True starts a period: its start and its last attempt become now.
    virtual void SetTentativesActives(bool AValeur) = 0;
    virtual bool ActiviteSecondaire() = 0;
    virtual void SetActiviteSecondaire(bool AValeur) = 0;
    // AIntervalle and AMaximum in minutes; with AAttenteCroissante each wait lasts as long as the
    // whole time already spent in the period. A maximum above 0 ends the re-establishment mode
    // once passed.
    virtual bool DoitTenter(double AIntervalle, double AMaximum, bool AAttenteCroissante) = 0;
    virtual void NoterTentative() = 0;
    virtual bool GetDrapeau3() = 0;
    virtual void SetDrapeau3(bool AValeur) = 0;
    virtual RefPtr<IInvocateurMultiple<IAbonneGestionRetablissementConnexion_>> GetAbonnes() = 0;
};

class TInformationsMachineAEtats : public TAvecInterfaces<TObjetInterfacable, IInformationsMachineAEtats>
{
    VW_CLASS(TInformationsMachineAEtats, TObjetInterfacable)
public:
    // The tick count in milliseconds; the system's by default.
    using THorloge = std::function<uint64_t()>;

    explicit TInformationsMachineAEtats(bool AAvecAbonnes);
    void SetHorloge(THorloge AHorloge) { FHorloge = std::move(AHorloge); }

    QString GetTexte1() override { return FTexte1; }
    void SetTexte1(const QString& AValeur) override { FTexte1 = AValeur; }
    uint16_t GetNombre1() override { return FNombre1; }
    void SetNombre1(uint16_t AValeur) override { FNombre1 = AValeur; }
    int32_t GetNombre2() override { return FNombre2; }
    void SetNombre2(int32_t AValeur) override { FNombre2 = AValeur; }
    TypeVersion GetVersion() override { return FVersion; }
    void SetVersion(const TypeVersion& AValeur) override { FVersion = AValeur; }
    RefPtr<IInfosLogin> GetInfosLogin() override { return FInfosLogin; }
    void SetInfosLogin(IInfosLogin* AValeur) override { FInfosLogin = AValeur; }
    bool GetDrapeau5() override { return FDrapeau5; }
    void SetDrapeau5(bool AValeur) override { FDrapeau5 = AValeur; }
    uint8_t GetDrapeau1() override { return FDrapeau1; }
    void SetDrapeau1(uint8_t AValeur) override { FDrapeau1 = AValeur; }
    QString GetTexte2() override { return FTexte2; }
    void SetTexte2(const QString& AValeur) override { FTexte2 = AValeur; }
    uint8_t GetDrapeau2() override { return FDrapeau2; }
    void SetDrapeau2(uint8_t AValeur) override { FDrapeau2 = AValeur; }
    QString GetTexte3() override { return FTexte3; }
    void SetTexte3(const QString& AValeur) override { FTexte3 = AValeur; }
    void EntrerModeRetablissementConnexion(int32_t ANbMaxSecondes) override;
    void SortirModeRetablissementConnexion(TypeRaisonSortieModeRetablissementConnexion ARaison) override;
    uint8_t GetDrapeau4() override { return FDrapeau4; }
    void SetDrapeau4(uint8_t AValeur) override { FDrapeau4 = AValeur; }
    bool EstEnModeRetablissementConnexion() override { return bool(FRetablissement); }
    bool TentativesActives() override { return FTentativesActives || EstEnModeRetablissementConnexion(); }
    void SetTentativesActives(bool AValeur) override;
    bool ActiviteSecondaire() override { return FActiviteSecondaire || EstEnModeRetablissementConnexion(); }
    void SetActiviteSecondaire(bool AValeur) override { FActiviteSecondaire = AValeur; }
    bool DoitTenter(double AIntervalle, double AMaximum, bool AAttenteCroissante) override;
    void NoterTentative() override;
    bool GetDrapeau3() override { return FDrapeau3; }
    void SetDrapeau3(bool AValeur) override { FDrapeau3 = AValeur; }
    RefPtr<IInvocateurMultiple<IAbonneGestionRetablissementConnexion_>> GetAbonnes() override { return FAbonnes; }

    uint64_t DebutPeriode() const { return FDebutPeriode; }
    uint64_t DerniereTentative() const { return FDerniereTentative; }

private:
    RefPtr<IInvocateurMultiple<IAbonneGestionRetablissementConnexion_>> FAbonnes;
    RefPtr<IPriveeInfosRetablissementConnexion> FRetablissement;
    QString FTexte1;
    uint16_t FNombre1 = 0;
    int32_t FNombre2 = 0;
    TypeVersion FVersion;
    RefPtr<IInfosLogin> FInfosLogin;
    uint8_t FDrapeau1 = 0;
    QString FTexte2;
    uint8_t FDrapeau2 = 0;
    QString FTexte3;
    bool FTentativesActives = false;
    bool FActiviteSecondaire = false;
    bool FDrapeau3 = true;
    uint64_t FDebutPeriode = 0;
    uint64_t FDerniereTentative = 0;
    bool FTentativeNotee = false;
    uint8_t FDrapeau4 = 0;
    bool FDrapeau5 = false;
    THorloge FHorloge;
};

// A reply datagram of the search for servers: its payload (from byte 12) when it holds at least
// 13 bytes, opens with the protocol's marker and carries the payload's checksum; empty otherwise.
QByteArray ExtraireReponseUdp(const QByteArray& ADatagramme);
