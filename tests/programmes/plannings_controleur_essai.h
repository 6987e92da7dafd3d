// The test controller's data-server service on TCP, over the base handed on TCP: the list of
// plannings creates, renames, duplicates and deletes plannings there; each call goes to the
// controller's journal ("IServiceServeurDonnees.<op> <name> ..."), and after each change the
// data-servers table is written to "<folder>/<name>.plannings", one "<number>\t<system name>\t
// <machine>" line per planning in number order. The fixture's "planning <name> [machine] [GUID]"
// line makes one (a machine "-" is none; without a GUID, a new one); the plannings named by
// refus-planning= are not deleted.
#pragma once
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/ServiceAffectationUtilisateurEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

#include <QFile>
#include <QStringList>

// Serves planning operations by editing the data-servers table of a base it points to but doesn't
// own, so the base must outlive it. An operation is noted before it is checked or applied, which
// leaves refused ones in the journal too. Those that change the table end with Ecrire, so the dump
// follows completed changes. Fixture lines, creation and duplication all insert through Nouveau.
class TServicePlanningsTcpEssai : public IServiceServeurDonneesBouchonne
{
    VW_CLASS(TServicePlanningsTcpEssai, IServiceServeurDonneesBouchonne)
public:
    TServicePlanningsTcpEssai(TListeProxiesServicesInvocables* AListe, TBaseXiUTI* ABase, const QString& AFichierDump,
                              const QStringList& ARefus)
        : inherited(AListe, &FJournal), FBase(ABase), FFichierDump(AFichierDump), FRefus(ARefus)
    {
        // Writes the starting state, including plannings that LireLigne added beforehand; a line
        // read later shows up only at the next Ecrire.
        Ecrire();
    }

    static bool LireLigne(TBaseXiUTI* ABase, const QStringList& AMots)
    {
        // value() gives an empty string past the end of the list, so an empty line is simply
        // declined and the machine and GUID may be left out. The words "planning", "Nord", "-"
        // create "Nord" with no machine and a new GUID.
        if (AMots.value(0) != QLatin1String("planning") || AMots.size() < 2) return false;
        Nouveau(ABase, AMots[1], AMots.value(2) == QLatin1String("-") ? QString() : AMots.value(2), AMots.value(3));
        return true;
    }

    // A model applied replaces the planning's assignments (ServiceAffectationUtilisateurEssai_testsupport.h);
    // SurModeleApplique is told afterwards.
    std::function<void()> SurModeleApplique;
    void AppliquerUnModele(uint32_t ANumero, uint32_t AModele) override
    {
        Noter(QStringLiteral("AppliquerUnModele"), {QString::number(ANumero), QString::number(AModele)});
        AppliquerModeleServeurEssai(FBase, ANumero, AModele);
        // The hook is optional, and calling an empty std::function would throw. No dump follows,
        // since its columns hold no assignments.
        if (SurModeleApplique) SurModeleApplique();
    }

    void Creer(const QString& ANomSysteme, bool, TSortie<uint32_t> ANumeroCree) override
    {
        Noter(QStringLiteral("Creer"), {ANomSysteme});
        // 0 means that no planning bears the name. The test precedes the insertion, so a refusal
        // leaves the table, the output number and the dump untouched.
        if (FBase->XiServeurDonnees()->TrouverParNomSysteme(ANomSysteme) != 0)
            throw EOperationImpossibleCS(QStringLiteral("Nom déjà utilisé"));
        ANumeroCree = Nouveau(FBase, ANomSysteme, {});
        Ecrire();
    }
    void Dupliquer(uint32_t ANumero, bool ARecupererUtilisateurs, TSortie<uint32_t> ANumeroCree) override
    {
        const TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        Noter(QStringLiteral("Dupliquer"), {s.NomSysteme, ARecupererUtilisateurs ? QStringLiteral("avec") : QStringLiteral("sans")});
        QString nom = s.NomSysteme + QStringLiteral(" (copie)");
        // Looks for the first free name: "Nord" gives "Nord (copie)", then "Nord (copie 2)" if
        // that is taken, then "Nord (copie 3)".
        for (int i = 2; FBase->XiServeurDonnees()->TrouverParNomSysteme(nom) != 0; ++i)
            nom = s.NomSysteme + QStringLiteral(" (copie %1)").arg(i);
        ANumeroCree = Nouveau(FBase, nom, {});
        Ecrire();
    }
    void ModifierNomSysteme(uint32_t ANumero, const QString& ANomSysteme) override
    {
        TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        // Noted while s still holds the old name, so the journal shows the old name followed by
        // the new one.
        Noter(QStringLiteral("ModifierNomSysteme"), {s.NomSysteme, ANomSysteme});
        s.NomSysteme = ANomSysteme;
        FBase->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
        Ecrire();
    }
    void ModifierAdresseIpEcoute(uint32_t ANumero, const QString& AAdresse) override
    {
        TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        Noter(QStringLiteral("ModifierAdresseIpEcoute"), {s.NomSysteme, AAdresse});
        s.ParametresPublication.AdresseIPEcoute = AAdresse;
        FBase->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
        Ecrire();
    }
    void SupprimerAssociationPosteHote(uint32_t ANumero) override
    {
        TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        Noter(QStringLiteral("SupprimerAssociationPosteHote"), {s.NomSysteme});
        // Name and addresses are cleared together, which removes both ways of designating the
        // host; the machine column of the dump becomes empty.
        s.ParametresPublication.NomMachineLocal.clear();
        s.ParametresPublication.AdressesIPLocale.clear();
        FBase->XiServeurDonnees()->ModifierAvecControle(ANumero, s);
        Ecrire();
    }
    void Supprimer(uint32_t ANumero) override
    {
        // The article is read before it is deleted, because the journal and the refusal list both
        // go by name while the call gives only a number.
        const TypeServeurDonnees s = FBase->XiServeurDonnees()->GetArticle(ANumero);
        Noter(QStringLiteral("Supprimer"), {s.NomSysteme});
        if (FRefus.contains(s.NomSysteme)) throw EOperationImpossibleCS(QStringLiteral("Ce planning est en cours d'utilisation sur le contrôleur."));
        FBase->XiServeurDonnees()->SupprimerAvecControle(std::span<const uint32_t>(&ANumero, 1));
        Ecrire();
    }

private:
    static uint32_t Nouveau(TBaseXiUTI* ABase, const QString& ANom, const QString& AMachine, const QString& AGUID = {})
    {
        TypeServeurDonnees s{};
        // The defaults must come before the assignments below, which would otherwise be open to
        // being overwritten.
        ABase->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = AGUID.isEmpty() ? TGUID::Creer().ToString() : AGUID;
        s.NomSysteme = ANom;
        s.ParametresPublication.NomMachineLocal = AMachine;
        return ABase->XiServeurDonnees()->CreerAvecControle(s);
    }
    void Noter(const QString& AOperation, const QStringList& AArguments)
    {
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceServeurDonnees"), AOperation, AArguments);
    }
    void Ecrire()
    {
        // An empty path turns the dump off.
        if (FFichierDump.isEmpty()) return;
        QString texte;
        for (uint32_t n : FBase->XiServeurDonnees()->GetNumerosArticles()) {
            const TypeServeurDonnees& s = FBase->XiServeurDonnees()->Valeurs(n);
            // Planning 3, "Nord", on "PC1" gives 3, Nord and PC1 separated by tabs. Passing both
            // texts to one arg() call keeps a "%3" inside a name from being taken for a
            // placeholder.
            texte += QStringLiteral("%1\t%2\t%3\n").arg(n).arg(s.NomSysteme, s.ParametresPublication.NomMachineLocal);
        }
        // Written under a temporary name so that a reader doesn't find a half-written table. If it
        // can't be opened, the previous dump stays in place.
        QFile f(FFichierDump + QStringLiteral(".tmp"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write(texte.toUtf8());
        f.close();
        // QFile::rename doesn't replace an existing file, so the old dump has to be removed first.
        QFile::remove(FFichierDump);
        QFile::rename(FFichierDump + QStringLiteral(".tmp"), FFichierDump);
    }

    TJournalServicesFactices FJournal;
    TBaseXiUTI* FBase;
    QString FFichierDump;
    QStringList FRefus;
};
