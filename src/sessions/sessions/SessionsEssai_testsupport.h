#pragma once
// What the tests of the sessions give a sessions manager: a user-base manager over a test base,
// a disconnection manager that really holds the interlocutors it is given (a hold never
// released is a leak the sanitizer reports), a subscriber that writes down the announcements,
// and instantiators and fillers with switches.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "communication/DeclarationsInterlocuteur.h"
#include "communication/Interlocuteur.h"
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include <QStringList>

class TGestionDeconnexionsEssai : public TAvecInterfaces<TObjetInterfacable, IGestionDeconnexions>
{
    VW_CLASS(TGestionDeconnexionsEssai, TObjetInterfacable)
public:
    TGestionDeconnexionsEssai() : inherited(true) {}
    void Abonner(IAbonneDeconnexions* AAbonne) override { Abonnes.append(RefPtr<IAbonneDeconnexions>(AAbonne)); }
    void Desabonner(IAbonneDeconnexions* AAbonne) override { Abonnes.removeAll(RefPtr<IAbonneDeconnexions>(AAbonne)); }
    void AjouterIdentifiantImageClient(const TGUID&, IInterlocuteur*) override {}
    void SupprimerIdentifiantImageClient(const TGUID& AIdInterlocuteur) override
    {
        for (const RefPtr<IAbonneDeconnexions>& a : QList(Abonnes)) a->SurSuppressionIdentifiantImageClient(AIdInterlocuteur, nullptr);
    }
    void AjouterIdentifiantImageServeur(const TGUID&) override {}
    void SupprimerIdentifiantImageServeur(const TGUID& AIdInterlocuteur) override
    {
        for (const RefPtr<IAbonneDeconnexions>& a : QList(Abonnes)) a->SurSuppressionIdentifiantImageServeur(AIdInterlocuteur);
    }
    void RetenirInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur, const QString& ARaison) override
    {
        Retenues[AIdInterlocuteur].append(RefPtr<IInterlocuteur>(AInterlocuteur));
        Raisons.append(ARaison);
    }
    void LibererInterlocuteur(const TGUID& AIdInterlocuteur, const TGUID& AIdentifiantPropre, const QString& ARaison) override
    {
        QList<RefPtr<IInterlocuteur>>& l = Retenues[AIdInterlocuteur];
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i]->GetIdentifiant() == AIdentifiantPropre) {
                l.removeAt(i);
                break;
            }
        if (l.isEmpty()) Retenues.remove(AIdInterlocuteur);
        Raisons.append(ARaison);
    }
    int32_t NombreRetenues() const
    {
        int32_t n = 0;
        for (const auto& l : Retenues) n += int32_t(l.size());
        return n;
    }
    int32_t NombreRetenues(const TGUID& AIdInterlocuteur) const { return int32_t(Retenues.value(AIdInterlocuteur).size()); }

    QList<RefPtr<IAbonneDeconnexions>> Abonnes;
    QHash<TGUID, QList<RefPtr<IInterlocuteur>>> Retenues;
    QStringList Raisons;
};

// Writes down each announcement as "<event> <session GUID>" (and the level of a switch).
class TAbonneSessionsEssai : public TAvecInterfaces<TObjetInterfacable, INotifSession>
{
    VW_CLASS(TAbonneSessionsEssai, TObjetInterfacable)
public:
    TAbonneSessionsEssai() : inherited(true) {}
    void NouvelleSession(RefPtr<ISessionUtilisateur> ASession) override
    {
        if (Lever) throw Exception(QStringLiteral("abonné en panne"));
        Evenements.append(QStringLiteral("Nouvelle ") + Id(ASession));
    }
    void ChangementSessionCourante(RefPtr<ISessionUtilisateur> ASession, int32_t ANiveau) override
    {
        Evenements.append(QStringLiteral("Courante %1 %2").arg(Id(ASession)).arg(ANiveau));
    }
    void FermetureSession(RefPtr<ISessionUtilisateur> ASession) override
    {
        Evenements.append(QStringLiteral("Fermeture ") + Id(ASession));
    }
    static QString Id(const RefPtr<ISessionUtilisateur>& ASession)
    {
        return ASession ? ASession->GetIdSession().ToString() : QStringLiteral("nil");
    }

    bool Lever = false;
    QStringList Evenements;
};

// Accepts every session; its identities are administration-server identities of the given ident.
class TInstanciateurQuiEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurQui>
{
    VW_CLASS(TInstanciateurQuiEssai, TObjetInterfacable)
public:
    TInstanciateurQuiEssai() : inherited(true) {}
    bool Accepte(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t) override { return true; }
    TQui* Instancier(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t AIdent) override
    {
        return NewObject<TQuiAdminServeur>(AIdent);
    }
};

// Concerns the sessions when Concerner is set; fills with an extension of the given GUID.
class TRemplisseurEssai : public TAvecInterfaces<TObjetInterfacable, IRemplisseurSessionUtilisateur>
{
    VW_CLASS(TRemplisseurEssai, TObjetInterfacable)
public:
    explicit TRemplisseurEssai(const TGUID& AGuid) : inherited(true), FGuid(AGuid) {}
    bool Concerne(ISessionUtilisateur*) override { return Concerner; }
    bool EstPret() override { return Pret; }
    void Remplir(ISessionUtilisateur* ASession) override
    {
        ++Remplissages;
        ASession->AjouterExtension(FGuid, NewObject<TInformationsSessionApi>(TypeProduitVelloriaWorks::PVW_MD));
    }

    bool Concerner = true;
    bool Pret = true;
    int32_t Remplissages = 0;

private:
    TGUID FGuid;
};

// A sessions manager with its holder, its two notifiers and a recording subscriber.
struct TSessionsEssai
{
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypeVersion{8, 0, 3, 1}, TypePlateforme{}, TypePaysDistribution{}, SourceEnvironnement::Aucune)};
    RefPtr<IAccesseurSessionCourante> Accesseur{CreerGestionSessionCourante()};
    RefPtr<INotifieurChangementSession> Notifieur{NewObject<TNotifieurChangementSession>()};
    RefPtr<INotifieurEventImpactantSession> NotifieurEvent{NewObject<TNotifieurEventImpactantSession>()};
    RefPtr<TGestionDeconnexionsEssai> Deconnexions{NewObject<TGestionDeconnexionsEssai>()};
    RefPtr<TAbonneSessionsEssai> Abonne{NewObject<TAbonneSessionsEssai>()};
    RefPtr<TGestionSessionsUtilisateurs> Sessions;

    explicit TSessionsEssai(bool AAvecDeconnexions = true)
    {
        Sessions = RefPtr<TGestionSessionsUtilisateurs>(NewObject<TGestionSessionsUtilisateurs>(
            Information.Get(), Accesseur.Get(), Notifieur.Get(), NotifieurEvent.Get(),
            QList<RefPtr<IAbonneGestionCachesSessions>>(), AAvecDeconnexions ? Deconnexions.Get() : nullptr, nullptr));
        Notifieur->GetInvocateur()->Abonner(Abonne.Get(), false);
    }
    ~TSessionsEssai() { Notifieur->GetInvocateur()->DesabonnerTout(); }

    RefPtr<ISessionUtilisateur> Client(const TGUID& AId, IInterlocuteur* AInterlocuteur, bool ACourante = false,
                                       TypeGenreApplicationVelloria AGenre = TypeGenreApplicationVelloria::GAV_Client,
                                       int32_t AIdent = 7, bool ALocal = false, const QString& APoste = QString(),
                                       TypeModeDeLogin AMode = TypeModeDeLogin::ML_ModeAdministratif)
    {
        return Sessions->CreerSessionClientExecutable(
            TypeProduitVelloriaWorks::PVW_MD, AGenre, TypeVersion{8, 0, 3}, APoste, true, TGUID(), ALocal, AId,
            AInterlocuteur ? AInterlocuteur->GetIdentifiant() : TGUID(), AInterlocuteur, TypeStatutConnexion::DemandeModif,
            TypeStatutConnexion::AutoriseModif, uint8_t(TypeGenreUtilisateur::GU_BaseUti), uint32_t(AIdent),
            TypeProtocoleLogin::PL_Velloria, AMode, ACourante);
    }
    RefPtr<ISessionUtilisateur> Web(const TGUID& AId, IInterlocuteur* AInterlocuteur, const QString& AEspace,
                                    TypeProtocoleLogin AProtocole = TypeProtocoleLogin::PL_ViaServeurHttp, int32_t AIdent = 7)
    {
        return Sessions->CreerSessionClientHttp(AId, AInterlocuteur ? AInterlocuteur->GetIdentifiant() : TGUID(),
                                                AInterlocuteur, TypeStatutConnexion::DemandeModif,
                                                TypeStatutConnexion::AutoriseModif, uint8_t(TypeGenreUtilisateur::GU_BaseUti),
                                                uint32_t(AIdent), AProtocole, false, AEspace);
    }
};
