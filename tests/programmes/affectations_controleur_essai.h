// The test controller's assignments: the assignment and model services over the base handed on
// TCP (a model's application is the data-server service's, plannings_controleur_essai.h), the server's own rules enforced on every call (a
// console's checks are not trusted: ServiceAffectationUtilisateurEssai_testsupport.h); the
// fixture's lines for plannings, functions, assignments and models; and
// "<folder>/<name>.affectations", rewritten after each call: the journal of the calls, then one
// line per assignment "affectation|<planning>|<profile>|<login>" and per model row
// "modele|<model>|<profile>|<login>", sorted.
#pragma once
#include "baseutilisateurs/ServiceAffectationUtilisateurEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include <QFile>
#include <QStringList>
#include <cstdio>

// Runs the assignment and model services over one base and mirrors the result in a text file. Both
// services log into the same FAppels, and their hooks lead to Noter, which reads the tables afresh
// and rewrites the whole file. LireLigne needs no instance: it fills the tables from fixture
// lines, whose order matters because an assignment or model names users and profiles that must
// already exist. The hooks capture this, so the object must stay alive and in place while the
// services can be called.
class TAffectationsControleurEssai
{
public:
    TAffectationsControleurEssai(TBaseXiUTI* ATables, IInterlocuteur* AInterlocuteur, const QString& AJournal)
        : FTables(ATables), FJournal(AJournal)
    {
        // The services are built on the interlocutor's own list. ATables is kept as a plain
        // pointer and must outlive this object.
        TListeProxiesServicesInvocables* liste = AInterlocuteur->GetListeProxies();
        FAffectations = NewObject<TServiceAffectationUtilisateurTables>(liste, &FAppels, ATables);
        FModeles = NewObject<TServiceModeleServeurDonneesTables>(liste, &FAppels, ATables);
        // Hands each assignment call to the script under the interface's name; the model service
        // gets no such hook here.
        FAffectations->AvantAppel = [](const QString& AMethode, const QStringList& AArguments) {
            ScriptServeurEssai().Recevoir(QStringLiteral("IServiceAffectationUtilisateur"), AMethode, AArguments);
        };
        // a refusal is journaled too: the scenario reads that the server said no
        FAffectations->SurRefus = [this](const QString& ARaison) {
            // Added before Noter runs, so the rewritten file already holds this refusal.
            FRefus << ARaison;
            Noter();
        };
        FAffectations->ApresAppel = [this] { Noter(); };
        FModeles->ApresAppel = [this] { Noter(); };
        // Writes the starting state, so a reader finds the file before the first call.
        Noter();
    }

    // "planning <name>", "fonctions <login> <super|admin|simple>", "affectation <planning> <profile>
    // <login>", "modele <name> [<profile>:<login>...]"; False for another line.
    static bool LireLigne(TBaseXiUTI* ATables, const QStringList& AMots)
    {
        // value(0) gives an empty string on an empty line, which matches no keyword. The size
        // tests then guard the indexed words, and extra words are ignored.
        const QString m = AMots.value(0);
        if (m == QLatin1String("planning") && AMots.size() >= 2) {
            TypeServeurDonnees s{};
            // Defaults come first, since filling them in later could overwrite the GUID and name
            // set below.
            ATables->XiServeurDonnees()->ValeursParDefaut(s);
            s.GUID = TGUID::Creer().ToString();
            s.NomSysteme = AMots[1];
            return ATables->XiServeurDonnees()->CreerAvecControle(s) != 0;
        }
        if (m == QLatin1String("fonctions") && AMots.size() >= 3) {
            TXiUtilisateur* t = ATables->XiUtilisateur();
            // Number 0 means that no row was found, here as in the other lookups.
            const uint32_t n = t->TrouverParLoginEnClair(AMots[1]);
            if (n == 0) return false;
            TypeUtilisateur u = t->GetArticle(n);
            using FU = TypeFonctionUtilisateur;
            // The sets are cumulative: "super" holds those of "admin" plus one, and "admin" those
            // of "simple" plus one. The assignment replaces whatever functions the user had.
            if (AMots[2] == QLatin1String("super")) u.FonctionsUtilisateur = {FU::FU_UtilisateurBase, FU::FU_AdminBasePotentiel, FU::FU_SuperAdministrateur};
            else if (AMots[2] == QLatin1String("admin")) u.FonctionsUtilisateur = {FU::FU_UtilisateurBase, FU::FU_AdminBasePotentiel};
            else if (AMots[2] == QLatin1String("simple")) u.FonctionsUtilisateur = {FU::FU_UtilisateurBase};
            else return false;
            return t->ModifierAvecControle(n, u);
        }
        if (m == QLatin1String("affectation") && AMots.size() >= 4) {
            TypeAffectationUtilisateur a{};
            ATables->XiAffectationUtilisateur()->ValeursParDefaut(a);
            a.NumeroServeurDonnees = ATables->XiServeurDonnees()->TrouverParNomSysteme(AMots[1]);
            a.NumeroGroupeUtilisateurs = ATables->XiGroupeUtilisateurs()->TrouverParNom(AMots[2]);
            a.NumeroUtilisateur = ATables->XiUtilisateur()->TrouverParLoginEnClair(AMots[3]);
            // One unknown planning, profile or login is enough to refuse the line before a row is
            // created.
            if (!a.NumeroServeurDonnees || !a.NumeroGroupeUtilisateurs || !a.NumeroUtilisateur) return false;
            return ATables->XiAffectationUtilisateur()->CreerAvecControle(a) != 0;
        }
        if (m == QLatin1String("modele") && AMots.size() >= 2) {
            TypeModeleServeurDonnees v{};
            v.NomModeleServeurDonnees = AMots[1];
            // The model is created first because its rows carry its number. A bad word later on
            // returns false with the model and the earlier rows already in the base.
            const uint32_t modele = ATables->XiModeleServeurDonnees()->CreerAvecControle(v);
            if (modele == 0) return false;
            for (int i = 2; i < AMots.size(); ++i) {
                // Splits at the first colon only: "prof:a:b" gives profile "prof" and login "a:b".
                // Without a colon the login is empty.
                const QString profil = AMots[i].section(u':', 0, 0), login = AMots[i].section(u':', 1);
                TypeModeleAffectationUtilisateur r{};
                r.NumeroModeleServeurDonnees = modele;
                r.NumeroGroupeUtilisateurs = ATables->XiGroupeUtilisateurs()->TrouverParNom(profil);
                r.NumeroUtilisateur = ATables->XiUtilisateur()->TrouverParLoginEnClair(login);
                if (!r.NumeroGroupeUtilisateurs || !r.NumeroUtilisateur) return false;
                if (ATables->XiModeleAffectationUtilisateur()->CreerAvecControle(r) == 0) return false;
            }
            return true;
        }
        return false;
    }

    // Rewrites the journal (after a change made by another service: a model applied).
    void Noter()
    {
        QStringList lignes;
        TXiAffectationUtilisateur* a = FTables->XiAffectationUtilisateur();
        for (const uint32_t n : a->GetNumerosArticles()) {
            const TypeAffectationUtilisateur v = a->GetArticle(n);
            // The three texts are replaced in a single pass, so a name that itself contains "%2"
            // stays as it is.
            lignes << QStringLiteral("affectation|%1|%2|%3").arg(NomPlanning(v.NumeroServeurDonnees), NomProfil(v.NumeroGroupeUtilisateurs),
                                                                Login(v.NumeroUtilisateur));
        }
        TXiModeleAffectationUtilisateur* r = FTables->XiModeleAffectationUtilisateur();
        // Goes through the model rows, not the models: a model without rows gives no line.
        for (const uint32_t n : r->GetNumerosArticles()) {
            const TypeModeleAffectationUtilisateur v = r->GetArticle(n);
            TypeModeleServeurDonnees m{};
            FTables->XiModeleServeurDonnees()->TryGetArticle(v.NumeroModeleServeurDonnees, m);
            lignes << QStringLiteral("modele|%1|%2|%3").arg(m.NomModeleServeurDonnees, NomProfil(v.NumeroGroupeUtilisateurs),
                                                           Login(v.NumeroUtilisateur));
        }
        // Only the table lines are sorted, so that their order does not depend on row numbers.
        lignes.sort();
        QStringList texte;
        // Calls and refusals keep their own order but form two blocks, so the file does not tell
        // which call a refusal belongs to.
        for (const QString& c : FAppels.Appels) texte << QStringLiteral("appel|") + c;
        for (const QString& c : FRefus) texte << QStringLiteral("refus|") + c;
        texte << lignes;
        // replaced whole, so that a reader never sees half of it
        const QString provisoire = FJournal + QStringLiteral(".tmp");
        QFile f(provisoire);
        // When the temporary file cannot be opened, the previous journal stays in place.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write((texte.join(u'\n') + u'\n').toUtf8());
        // Closing flushes the buffered text; renaming before that could expose an incomplete file.
        f.close();
        // The temporary name lies in the journal's own folder, so the rename stays on one file
        // system and replaces the old file in one step.
        std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(FJournal).constData());
    }
private:
    QString NomPlanning(uint32_t ANumero) const
    {
        TypeServeurDonnees s{};
        // A row that is no longer there shows as its number, which keeps the line readable.
        return FTables->XiServeurDonnees()->TryGetArticle(ANumero, s) ? s.NomSysteme : QString::number(ANumero);
    }
    QString NomProfil(uint32_t ANumero) const
    {
        TypeGroupeUtilisateurs g{};
        return FTables->XiGroupeUtilisateurs()->TryGetArticle(ANumero, g) ? g.Nom : QString::number(ANumero);
    }
    QString Login(uint32_t ANumero) const { return FTables->XiUtilisateur()->GetLogin(ANumero).EnClair(); }

    TBaseXiUTI* FTables;
    QString FJournal;
    // Declared before the services, so it is destroyed after them: they hold its address.
    TJournalServicesFactices FAppels;
    QStringList FRefus;
    RefPtr<TServiceAffectationUtilisateurTables> FAffectations;
    RefPtr<TServiceModeleServeurDonneesTables> FModeles;
};
