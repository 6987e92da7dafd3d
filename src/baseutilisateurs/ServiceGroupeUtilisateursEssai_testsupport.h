#pragma once
// The server's side of the user groups' service over a user base's own tables, for the tests and
// the test controller: creation, renaming, kind, rights, automatic disconnection, duplication and
// deletion applied to the group table, a name already taken refused. Every call is written to
// the journal as "GroupeUtilisateurs.<Method>"; a method named in Echecs raises instead of acting.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "serialisation/Resultat.h"

class TServiceGroupeUtilisateursTables : public IServiceGroupeUtilisateursBouchonne
{
    VW_CLASS(TServiceGroupeUtilisateursTables, IServiceGroupeUtilisateursBouchonne)
public:
    TServiceGroupeUtilisateursTables(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ATables)
        : inherited(AListe, AJournal), FTables(ATables)
    {
    }

    QStringList Echecs;
    // A method on several groups named here answers an error result, one line a group, and does
    // nothing, as a server refusing them does (those calls go on past an error).
    QStringList Refus;
    // Run before each call with its arguments (the test controller's script may raise there),
    // and after each call that acted (the test controller writes its journal there).
    std::function<void(const QString& AMethode, const QStringList& AArguments)> AvantAppel;
    std::function<void()> ApresAppel;

    void Creer(TypeGenreAutorisation AAutorisation, const QString& ANom, TypeConnexionAutoriseeGenreClientMetier AConnexions,
               const TypeDroitsGenreClientMetier& ADroits, TSortie<uint32_t> ANumeroCree) override
    {
        CreerAvecOrigineCreation(AAutorisation, TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur, ANom, AConnexions, ADroits,
                                 ANumeroCree);
    }
    void CreerAvecOrigineCreation(TypeGenreAutorisation AAutorisation, TypeOrigineCreationGroupeUtilisateur AOrigine, const QString& ANom,
                                  TypeConnexionAutoriseeGenreClientMetier AConnexions, const TypeDroitsGenreClientMetier& ADroits,
                                  TSortie<uint32_t> ANumeroCree) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.Creer"), {ANom, NomValeur(AAutorisation)});
        RefuserNomPris(ANom, 0);
        TypeGroupeUtilisateurs g{};
        Groupes()->ValeursParDefaut(g);
        g.Autorisations = AAutorisation;
        g.OrigineCreation = AOrigine;
        g.Nom = ANom;
        g.ConnexionAutorisee = AConnexions;
        g.Droits = ADroits;
        ANumeroCree = Groupes()->CreerAvecControle(g);
        Fin();
    }
    RefPtr<IResultat> DupliquerTableau(const TTableauNumeros& AGroupes, TSortie<QList<uint32_t>> ACopies, TypeOptionOperationTableau) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.DupliquerTableau"), Noms(AGroupes));
        if (Refus.contains(u"DupliquerTableau")) return Refuser(QStringLiteral("Duplication impossible"), AGroupes);
        QList<uint32_t> copies;
        for (uint32_t n : AGroupes) {
            TypeGroupeUtilisateurs g{};
            if (!Groupes()->TryGetArticle(n, g)) continue;
            QString nom = g.Nom;
            for (int32_t i = 1; Groupes()->TrouverParNom(nom) != 0; ++i)
                nom = i == 1 ? g.Nom + QStringLiteral(" (copie)") : QStringLiteral("%1 (copie %2)").arg(g.Nom).arg(i);
            g.Nom = nom;
            g.Ident = 0;
            copies << Groupes()->CreerAvecControle(g);
        }
        ACopies = copies;
        Fin();
        return {};
    }
    void ModifierAutorisation(uint32_t ANumero, TypeGenreAutorisation AAutorisation) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.ModifierAutorisation"), {Nom(ANumero), NomValeur(AAutorisation)});
        Modifier(ANumero, [&](TypeGroupeUtilisateurs& g) { g.Autorisations = AAutorisation; });
    }
    void ModifierNom(uint32_t ANumero, const QString& ANom) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.ModifierNom"), {Nom(ANumero), ANom});
        RefuserNomPris(ANom, ANumero);
        Modifier(ANumero, [&](TypeGroupeUtilisateurs& g) { g.Nom = ANom; });
    }
    void ModifierDroits(uint32_t ANumero, TypeGenreClientMetier AGenre, const QByteArray& ADroits) override
    {
        // the arguments only for a script that reads them: the rights tree sends one call a profile
        Appel(QStringLiteral("GroupeUtilisateurs.ModifierDroits"), AvantAppel ? QStringList{Nom(ANumero), QString::fromLatin1(ADroits.toHex())} : QStringList{});
        Modifier(ANumero, [&](TypeGroupeUtilisateurs& g) { g.Droits[size_t(AGenre)] = ADroits; });
    }
    void ModifierDroitsTousGenresClientMetier(uint32_t ANumero, const TypeDroitsGenreClientMetier& ADroits) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.ModifierDroitsTousGenresClientMetier"),
              {Nom(ANumero), QString::fromLatin1(ADroits[size_t(TypeGenreClientMetier::GCM_OKT)].toHex())});
        Modifier(ANumero, [&](TypeGroupeUtilisateurs& g) { g.Droits = ADroits; });
    }
    void ModifierOptionsDeconnexionAutomatique(uint32_t ANumero, bool AActive, int32_t ADelai) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.ModifierOptionsDeconnexionAutomatique"),
              {Nom(ANumero), AActive ? QStringLiteral("True") : QStringLiteral("False"), QString::number(ADelai)});
        Modifier(ANumero, [&](TypeGroupeUtilisateurs& g) {
            g.DeconnexionAuto = AActive;
            g.DelaiDeconnexion = uint32_t(std::max(ADelai, 0));
        });
    }
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& AGroupes, TypeOptionOperationTableau) override
    {
        Appel(QStringLiteral("GroupeUtilisateurs.SupprimerTableau"), Noms(AGroupes));
        if (Refus.contains(u"SupprimerTableau")) return Refuser(QStringLiteral("Suppression impossible"), AGroupes);
        RefPtr<IResultat> erreur;
        for (uint32_t n : AGroupes) {
            try {
                if (!Groupes()->ArticleExiste(n)) throw Exception(QStringLiteral("Article %1 inexistant").arg(n));
                Groupes()->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
            } catch (const std::exception& E) {
                if (!erreur) erreur = RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("Suppression impossible")));
                erreur->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(TexteException(E))).Get());
            }
        }
        Fin();
        return erreur;
    }

private:
    TXiGroupeUtilisateurs* Groupes() const { return FTables->XiGroupeUtilisateurs(); }
    // ANomComplet: "GroupeUtilisateurs." and the method, a literal the journal keeps as it is (a
    // benchmark makes 200 calls a click: no text is built per call)
    void Appel(const QString& ANomComplet, const QStringList& AArguments)
    {
        Journal->Appel(ANomComplet);
        if (!AvantAppel && Echecs.isEmpty()) return;
        const QStringView methode = QStringView(ANomComplet).sliced(qsizetype(std::size(u"GroupeUtilisateurs.") - 1));
        if (AvantAppel) AvantAppel(methode.toString(), AArguments);
        if (Echecs.contains(methode)) throw Exception(QStringLiteral("Le serveur a refusé %1.").arg(methode));
    }
    QString Nom(uint32_t ANumero) const
    {
        TypeGroupeUtilisateurs g{};
        return Groupes()->TryGetArticle(ANumero, g) ? g.Nom : QString::number(ANumero);
    }
    QStringList Noms(const TTableauNumeros& ANumeros) const
    {
        QStringList r;
        for (uint32_t n : ANumeros) r << Nom(n);
        return r;
    }
    RefPtr<IResultat> Refuser(const QString& ATitre, const TTableauNumeros& AGroupes)
    {
        RefPtr<IResultat> erreur(NewObject<TErreur>(ATitre));
        for (uint32_t n : AGroupes)
            erreur->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(QStringLiteral("%1 : refusé par le serveur").arg(Nom(n)))).Get());
        Fin();
        return erreur;
    }
    void Fin()
    {
        if (ApresAppel) ApresAppel();
    }
    void RefuserNomPris(const QString& ANom, uint32_t ASauf)
    {
        const uint32_t n = Groupes()->TrouverParNom(ANom);
        if (n != 0 && n != ASauf) throw Exception(QStringLiteral("Ce profil d'autorisation existe déjà"));
    }
    template <typename F>
    void Modifier(uint32_t ANumero, F&& AChangement)
    {
        TArticle<TypeGroupeUtilisateurs>* a = nullptr;
        if (!Groupes()->TryGetArticleObjet(ANumero, a)) throw Exception(QStringLiteral("Article %1 inexistant").arg(ANumero));
        // copied as a whole record once, by its own copy rather than field by field
        TypeGroupeUtilisateurs g = a->Valeurs();
        AChangement(g);
        Groupes()->ModifierAvecControle(ANumero, g);
        Fin();
    }

    TBaseXiUTI* FTables;
};

// A test base whose interlocutor serves the groups' service above (and nothing else).
struct TBaseUTIAvecServiceGroupes : TBaseUTIEssai
{
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServiceGroupeUtilisateursTables> Groupes;

    explicit TBaseUTIAvecServiceGroupes(uint8_t AOptions = 0) : TBaseUTIEssai(AOptions)
    {
        Groupes = NewObject<TServiceGroupeUtilisateursTables>(Interlocuteur->GetListeProxies(), &Journal, Base.get());
        TSetupBaseXi::SetInterlocuteur(Base.get(), Interlocuteur.Get(), nullptr);
    }
    ~TBaseUTIAvecServiceGroupes()
    {
        TSetupBaseXi::SetInterlocuteur(Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
};
