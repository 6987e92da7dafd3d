#pragma once
// The test data server's client-server security, kept between calls: the level (1), the filter and
// the mode, the forbidden applications (option securite-interdiction=<n>; 258 by default: bit 1,
// which no box of the console shows, and bit 8), the nine address-range lists, and the stations
// connected (option postes=<n>: n addresses of 127.0.0.x, the first three suspended, one of three
// with two named machines). "EffacerBlackList" frees the suspended ones. Each call is journaled and
// may be scripted first (ServeurScripteEssai_testsupport.h): a refused setter changes nothing.
#include "sessions/types/IPPosteConnecte.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

#include <QString>
#include <QStringList>
#include <ctime>

namespace securite_essai {
VW_SERVICE_SCRIPTE(IServiceSecuriteServeurTCP)
}

class TServiceSecuriteEssai : public securite_essai::TServiceScripte_IServiceSecuriteServeurTCP
{
    VW_CLASS(TServiceSecuriteEssai, securite_essai::TServiceScripte_IServiceSecuriteServeurTCP)
public:
    explicit TServiceSecuriteEssai(TListeProxiesServicesInvocables* AListe) : inherited(AListe)
    {
        FInterdiction.FValeur = Interdiction;
        // the server's tick count: milliseconds since the machine started, as the console reads it
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        const int64_t maintenant = int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
        for (int32_t i = 0; i < Postes; ++i) {
            TypeIPPosteConnecte p;
            p.IP = QByteArray("\x7f\x00\x00", 3) + char(1 + i % 250);
            p.EnBlackListe = i < 3;
            p.NombreSuspension = i < 3 ? uint32_t(3 - i) : 0;
            p.PointBlackList = uint32_t(i % 5);
            p.TickcountDernierEvenement = maintenant - 60000 * i;
            FPostes << p;
            if (i % 3 == 0)
                for (int m = 1; m <= 2; ++m) {
                    p.IdentifiantMachine = QStringLiteral("POSTE-%1-%2").arg(i + 1).arg(m);
                    p.TickcountDernierEvenement -= 1000;
                    FPostes << p;
                }
        }
    }

    static inline uint32_t Interdiction = 258;
    static inline int32_t Postes = 6;
    // "securite-interdiction=<n>", "postes=<n>": true when it is one of them.
    static bool LireOption(const QString& AOption)
    {
        bool ok = false;
        if (AOption.startsWith(QLatin1String("securite-interdiction="))) Interdiction = AOption.section(u'=', 1).toUInt(&ok);
        else if (AOption.startsWith(QLatin1String("postes="))) Postes = AOption.section(u'=', 1).toInt(&ok);
        return ok;
    }

    int32_t GetNiveauSecurite() override
    {
        inherited::GetNiveauSecurite();
        return FNiveau;
    }
    void GetParametres(TSortie<int32_t> ANiveau, TSortie<bool> AFiltrage, TSortie<bool> AGererParInterdiction,
                       TSortie<TypeParametreInterdictionApplication> AInterdiction, TSortie<TypePlagesIpBlacklistage> APlages) override
    {
        inherited::GetParametres(ANiveau, AFiltrage, AGererParInterdiction, AInterdiction, APlages);
        ANiveau = FNiveau;
        AFiltrage = FFiltrage;
        AGererParInterdiction = FGererParInterdiction;
        AInterdiction = FInterdiction;
        APlages = FPlages;
    }
    TArrayIPPosteConnecte GetListePostesConnectes() override
    {
        inherited::GetListePostesConnectes();
        return FPostes;
    }
    void SetNiveauSecurite(int32_t A) override
    {
        inherited::SetNiveauSecurite(A);
        FNiveau = A;
    }
    void SetOptionsSecurite(bool AFiltrage, bool AGererParInterdiction) override
    {
        inherited::SetOptionsSecurite(AFiltrage, AGererParInterdiction);
        FFiltrage = AFiltrage;
        FGererParInterdiction = AGererParInterdiction;
    }
    void SetInterdictionApplication(const TypeParametreInterdictionApplication& A) override
    {
        inherited::SetInterdictionApplication(A);
        FInterdiction = A;
    }
    void SetPlagesIpBlacklistage(const TypePlagesIpBlacklistage& A) override
    {
        // journaled with the ranges written out: the generic text of a record shows its lists of
        // records empty
        TAppelScripteEssai appel("IServiceSecuriteServeurTCP", "SetPlagesIpBlacklistage");
        QString texte = TexteListesPlages(A);
        appel.Argument<QString>("APlagesIpBlacklistage", texte);
        appel.Terminer<void>();
        FPlages = A;
    }
    // "[[], [192.168.10.0-192.168.10.255], ...]": each list's ranges, IPv4 then IPv6.
    static QString TexteListesPlages(const TypePlagesIpBlacklistage& A)
    {
        QStringList listes;
        for (const TypePlagesIp& p : A) {
            QStringList plages;
            for (const TypePlageIpv4& v4 : p.PlagesIpv4)
                plages << AdresseIpv4EnChaine(Ipv4EnValeur(v4.Debut)) + u'-' + AdresseIpv4EnChaine(Ipv4EnValeur(v4.Fin));
            for (const TypePlageIpv6& v6 : p.PlagesIpv6) plages << AdresseIpv6EnChaine(v6.Debut, 2) + u'-' + AdresseIpv6EnChaine(v6.Fin, 2);
            listes << u'[' + plages.join(QStringLiteral(", ")) + u']';
        }
        return u'[' + listes.join(QStringLiteral(", ")) + u']';
    }
    void EffacerBlackList() override
    {
        inherited::EffacerBlackList();
        for (TypeIPPosteConnecte& p : FPostes) p.EnBlackListe = false;
    }

private:
    int32_t FNiveau = 1;
    bool FFiltrage = false;
    bool FGererParInterdiction = false;
    TypeParametreInterdictionApplication FInterdiction;
    TypePlagesIpBlacklistage FPlages{};
    TArrayIPPosteConnecte FPostes;
};
