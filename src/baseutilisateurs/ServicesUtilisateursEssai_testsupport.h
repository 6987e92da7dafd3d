/*
 * Serves the users' and identifiers' calls directly on the tables of a TBaseXiUTI. A call first
 * goes through its service's Appel, which journals it, tells SurAppel and raises if a failure or
 * refusal is set; the change is then made through the table's checked methods. Array calls that
 * return a result go on user by user and gather the refused ones in Resultat, where no refusal
 * gives a null result. Both services read one TRefusUtilisateursEssai through a plain pointer, so
 * it must outlive them; TServicesUtilisateursEssai keeps the three together. The identifiers'
 * service borrows the static helpers and the Resultat class of the users' service.
 */
#pragma once
// The server's side of the users' and identity-source identifiers' services over a user base's
// own tables, for the tests of the users list and the test controller. Each call is written to
// the journal as "Utilisateur.<Method>" or "IdSource.<Method>". The users named in `Refuses`
// are refused: a call on one of them raises, an array call skips them and names them in its
// result; `MethodeEnEchec` makes the next call of that method raise.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "database/XiClientServeur.h"
#include "database/base/ResultatsBase.h"
#include "serialisation/Resultat.h"

#include <QSet>
#include <functional>

// Gives IServiceIdSourceIdentifiantBouchonne, the base class of TServiceIdSourceIdentifiantEssai
// below.
VW_BU_SERVICE_BOUCHONNE(IServiceIdSourceIdentifiant, VW_SERVICE_IServiceIdSourceIdentifiant)

struct TRefusUtilisateursEssai
{
    // Looked up before the table is read, so a number can be refused even when no such user
    // exists.
    QSet<uint32_t> Refuses;
    // The same by login (case as typed), for a base whose numbers are not known in advance.
    QSet<QString> LoginsRefuses;
    // Must match the tested name exactly: "Creer" for the users' service, but "IdSource.Modifier",
    // prefix included, for the identifiers' one. Appel empties it just before raising, so one
    // setting makes one call fail.
    QString MethodeEnEchec;
    // True: MethodeEnEchec raises the refusal of a duplicate (EOperationImpossibleCS).
    bool EchecCommeDoublon = false;
    // False: an array call answers a plain error with one sub-result per refusal (what travels
    // without the table's context); True: an array-operation result.
    bool ResultatsTableau = true;
    // What an array call of a refused user answers.
    QString Raison = QStringLiteral("Refusé par le serveur");

    // Numbers are tried first, then logins. With Refuses = {7}, user 7 is refused without a look
    // at the table; with LoginsRefuses = {"Dupont"}, a user whose login is "dupont" is not
    // refused, as the plain texts must be identical.
    bool EstRefuse(TBaseXiUTI* ABase, uint32_t AUtilisateur) const
    {
        if (Refuses.contains(AUtilisateur)) return true;
        // The login is read only for a user who exists; a missing one is not refused here, and it
        // is up to the caller to deal with the absence.
        if (LoginsRefuses.isEmpty() || !ABase->XiUtilisateur()->ArticleExiste(AUtilisateur)) return false;
        return LoginsRefuses.contains(ABase->XiUtilisateur()->GetLogin(AUtilisateur).EnClair());
    }
};

// A change to a user is made on a copy of the whole article, which is then written back. ABase
// must not be null; ARefus may be, since each use of it is guarded, and then no failure or refusal
// is raised on its account.
class TServiceUtilisateurEssai : public IServiceUtilisateurBouchonne
{
    VW_CLASS(TServiceUtilisateurEssai, IServiceUtilisateurBouchonne)
public:
    // The base and the refusals are kept as plain pointers, not owned: both must live as long as
    // the service is called.
    TServiceUtilisateurEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase,
                             TRefusUtilisateursEssai* ARefus)
        : inherited(AListe, AJournal), FBase(ABase), FRefus(ARefus)
    {
    }

    // Told of every call (its method, its user or 0), before it is served.
    std::function<void(const QString&, uint32_t)> SurAppel;

    // The number of the new user is handed back through ANumeroCree, which is set only if the
    // creation succeeds; a login already taken raises before anything is written.
    void Creer(const QString& ACivilite, const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
               TypeFonctionsUtilisateur AFonctions, TSortie<uint32_t> ANumeroCree) override
    {
        // There is no user yet, hence 0: the planned failure can still be raised, but no refusal
        // by user is looked for.
        Appel(QStringLiteral("Creer"), 0);
        TXiUtilisateur* t = FBase->XiUtilisateur();
        if (t->TrouverParLogin(ALogin) != 0) throw EOperationImpossibleCS(QStringLiteral("Identifiant déjà existant"));
        TypeUtilisateur u{};
        // The defaults come before the values of the call. They fill the functions and the secret
        // too, so setting them later would overwrite AFonctions with the default functions.
        t->ValeursParDefaut(u);
        u.Civilite = ACivilite;
        u.Nom = ANom;
        u.Prenom = APrenom;
        u.SecretAuthentification.Login = ALogin;
        u.FonctionsUtilisateur = AFonctions;
        ANumeroCree = t->CreerAvecControle(u);
    }
    // Like the other setters of one user that go through Changer, this one just gives the change
    // to make on the copy. Journal, refusal and write-back are thus the same for them, and a
    // refused user keeps his old value.
    void ModifierCivilite(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierCivilite"), N, [&](TypeUtilisateur& u) { u.Civilite = A; });
    }
    void ModifierNom(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierNom"), N, [&](TypeUtilisateur& u) { u.Nom = A; });
    }
    void ModifierPrenom(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierPrenom"), N, [&](TypeUtilisateur& u) { u.Prenom = A; });
    }
    // The login lies inside the authentication secret; the rest of the secret is written back as
    // it was read.
    void ModifierLogin(uint32_t N, const TypeLoginChiffre& A) override
    {
        Changer(QStringLiteral("ModifierLogin"), N, [&](TypeUtilisateur& u) { u.SecretAuthentification.Login = A; });
    }
    // The last argument has no name and no effect here. The password is given to the secret's own
    // method rather than to a field, as the secret holds more than one value derived from or tied
    // to a password.
    void AffecterMotDePasseInitial(uint32_t N, const TypeMotDePasseChiffre& A, uint32_t) override
    {
        Changer(QStringLiteral("AffecterMotDePasseInitial"), N,
                [&](TypeUtilisateur& u) { u.SecretAuthentification.AffecterMotDePasseInitial(A); });
    }
    void AffecterMotDePassePersonnalise(uint32_t N, const TypeMotDePasseChiffre& A, uint32_t) override
    {
        Changer(QStringLiteral("AffecterMotDePassePersonnalise"), N,
                [&](TypeUtilisateur& u) { u.SecretAuthentification.AffecterMotDePassePersonnalise(A); });
    }
    // The password depends on the user's number alone, so a test can foretell it: user 12 receives
    // "Genere12" and user 13 "Genere13".
    RefPtr<IResultat> GenererAutomatiquementMotDePasseTableau(const TTableauNumeros& T, uint32_t) override
    {
        return ChangerTableau(QStringLiteral("GenererAutomatiquementMotDePasseTableau"), T, [](TypeUtilisateur& u) {
            u.SecretAuthentification.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create(QStringLiteral("Genere%1").arg(u.Ident)));
        });
    }
    RefPtr<IResultat> AffecterMotDePasseInitialTableau(const TTableauNumeros& T, const TypeMotDePasseChiffre& A, uint32_t) override
    {
        return ChangerTableau(QStringLiteral("AffecterMotDePasseInitialTableau"), T,
                              [&](TypeUtilisateur& u) { u.SecretAuthentification.AffecterMotDePasseInitial(A); });
    }
    // A true forbids the connection and A false allows it again; the user's other characteristics
    // are kept.
    void GererDesactivation(uint32_t N, bool A) override
    {
        Changer(QStringLiteral("GererDesactivation"), N, [&](TypeUtilisateur& u) { TXiUtilisateur::SetConnexionInterdite(u, A); });
    }
    // Replaces the whole set of functions, whereas the two array calls below add or remove single
    // functions and keep the rest.
    void ModifierFonctions(uint32_t N, TypeFonctionsUtilisateur A) override
    {
        Changer(QStringLiteral("ModifierFonctions"), N, [&](TypeUtilisateur& u) { u.FonctionsUtilisateur = A; });
    }
    RefPtr<IResultat> ModifierTableauAdminPotentiel(const TTableauNumeros& T, bool A) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauAdminPotentiel"), T, [&](TypeUtilisateur& u) {
            if (A) u.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
            else u.FonctionsUtilisateur.Exclure(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
        });
    }
    // Granting and withdrawing are not mirror images. A user with FU_UtilisateurBase alone gets
    // FU_SuperAdministrateur and FU_AdminBasePotentiel when granted; once withdrawn he still has
    // FU_UtilisateurBase and FU_AdminBasePotentiel.
    RefPtr<IResultat> ModifierTableauSuperAdministrateur(const TTableauNumeros& T, bool A) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauSuperAdministrateur"), T, [&](TypeUtilisateur& u) {
            if (A) {
                u.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_SuperAdministrateur);
                u.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
            } else u.FonctionsUtilisateur.Exclure(TypeFonctionUtilisateur::FU_SuperAdministrateur);
        });
    }
    void ModifierAdresse1(uint32_t N, const TypeChaineChiffree& A) override
    {
        Changer(QStringLiteral("ModifierAdresse1"), N, [&](TypeUtilisateur& u) { u.Adresse1 = A; });
    }
    void ModifierAdresse2(uint32_t N, const TypeChaineChiffree& A) override
    {
        Changer(QStringLiteral("ModifierAdresse2"), N, [&](TypeUtilisateur& u) { u.Adresse2 = A; });
    }
    void ModifierAdresse3(uint32_t N, const TypeChaineChiffree& A) override
    {
        Changer(QStringLiteral("ModifierAdresse3"), N, [&](TypeUtilisateur& u) { u.Adresse3 = A; });
    }
    void ModifierAdresse4(uint32_t N, const TypeChaineChiffree& A) override
    {
        Changer(QStringLiteral("ModifierAdresse4"), N, [&](TypeUtilisateur& u) { u.Adresse4 = A; });
    }
    // The option of the array operation is ignored, here and in the three calls that follow:
    // refused users are skipped and the others changed whatever it says.
    RefPtr<IResultat> ModifierTableauCodePostal(const TTableauNumeros& T, const TypeChaineChiffree& A, TypeOptionOperationTableau) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauCodePostal"), T, [&](TypeUtilisateur& u) { u.CodePostal = A; });
    }
    // Stores the number of the city alone; region and country are not deduced from it and have
    // their own calls.
    RefPtr<IResultat> ModifierTableauVille(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauVille"), T, [&](TypeUtilisateur& u) { u.NumeroVille = A; });
    }
    RefPtr<IResultat> ModifierTableauRegion(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauRegion"), T, [&](TypeUtilisateur& u) { u.NumeroRegion = A; });
    }
    RefPtr<IResultat> ModifierTableauPays(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau) override
    {
        return ChangerTableau(QStringLiteral("ModifierTableauPays"), T, [&](TypeUtilisateur& u) { u.NumeroPays = A; });
    }
    void ModifierEmail(uint32_t N, const TypeChaineChiffreeSensible& A) override
    {
        Changer(QStringLiteral("ModifierEmail"), N, [&](TypeUtilisateur& u) { u.Email = A; });
    }
    // The four telephone setters receive plain text and need the table's cipher provider to store
    // it. Prefix and number are separate values, so changing one leaves the other as it was.
    void ModifierIndicatifTelephonePortable(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierIndicatifTelephonePortable"), N, [&](TypeUtilisateur& u) { u.TelephonePortable.SetIndicatif(A, Chiffreurs()); });
    }
    void ModifierNumeroTelephonePortable(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierNumeroTelephonePortable"), N, [&](TypeUtilisateur& u) { u.TelephonePortable.SetNumero(A, Chiffreurs()); });
    }
    void ModifierIndicatifTelephoneFixe(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierIndicatifTelephoneFixe"), N, [&](TypeUtilisateur& u) { u.TelephoneFixe.SetIndicatif(A, Chiffreurs()); });
    }
    void ModifierNumeroTelephoneFixe(uint32_t N, const QString& A) override
    {
        Changer(QStringLiteral("ModifierNumeroTelephoneFixe"), N, [&](TypeUtilisateur& u) { u.TelephoneFixe.SetNumero(A, Chiffreurs()); });
    }
    // The identifier lives in a table of its own and not in the user's article, so Changer does
    // not apply. Appel must come first: it is what stops the call for a refused user.
    void ModifierIdentifiantCAS(uint32_t N, const QString& A) override
    {
        Appel(QStringLiteral("ModifierIdentifiantCAS"), N);
        PoserIdentifiant(FBase, N, TypeSrcIdentifiant::SI_Cas, TypeLoginChiffre::Create(A));
    }
    void ModifierIdentifiantLDAP(uint32_t N, const QString& A) override
    {
        Appel(QStringLiteral("ModifierIdentifiantLDAP"), N);
        PoserIdentifiant(FBase, N, TypeSrcIdentifiant::SI_LDap, TypeLoginChiffre::Create(A));
    }
    // The array may mix users with and without a CAS identifier, as EffacerIdentifiant does
    // nothing for those without one.
    void EffacerIdentifiantCASTableau(const TTableauNumeros& T) override
    {
        Appel(QStringLiteral("EffacerIdentifiantCASTableau"), 0);
        for (uint32_t n : T) EffacerIdentifiant(FBase, n, TypeSrcIdentifiant::SI_Cas);
    }
    // Only the status of the password changes; the password itself stays valid as stored.
    RefPtr<IResultat> ForcerChangementMotPasseTableau(const TTableauNumeros& T, uint32_t) override
    {
        return ChangerTableau(QStringLiteral("ForcerChangementMotPasseTableau"), T, [](TypeUtilisateur& u) {
            u.SecretAuthentification.StatutMDP_ = TypeStatutMotDePasse::SMDP_ForcerModif;
        });
    }
    // Deletes user by user, so a refusal in the middle does not stop the others: with {3, 4, 5}
    // and 4 refused, 3 and 5 go and the result names 4.
    RefPtr<IResultat> SupprimerTableau(const TTableauNumeros& T) override
    {
        Appel(QStringLiteral("SupprimerTableau"), 0);
        Resultat r(FRefus, FBase);
        // SurAppel is told of each user before the refusal is tested, under the method's name
        // followed by "[]", which tells an element apart from the whole call.
        for (uint32_t n : T) {
            if (SurAppel) SurAppel(QStringLiteral("SupprimerTableau[]"), n);
            if (FRefus && FRefus->EstRefuse(FBase, n)) {
                // A refused user is left with his identifiers, assignments and headings, because
                // nothing of his has been touched at this point.
                r.Refuser(n);
                continue;
            }
            // what refers to the user goes with him: identifiers, assignments, headings
            TXiAffectationUtilisateur* affectations = FBase->XiAffectationUtilisateur();
            for (uint32_t a : affectations->GetNumerosArticles())
                if (affectations->GetArticle(a).NumeroUtilisateur == n) TBaseUTIEssai::Supprime(affectations, a);
            // The kind must be compared along with the number: a relation can point to a group or
            // to a user, and group 5 and user 5 carry the same number.
            for (uint32_t r : FBase->XiRelationFamilleBU()->GetNumerosArticles()) {
                const TypeRelationFamilleBU rel = FBase->XiRelationFamilleBU()->GetArticle(r);
                if (rel.GenreElement == TypeGenreFamilleBU::GFBU_Utilisateur && rel.NumeroElement == n)
                    TBaseUTIEssai::Supprime(FBase->XiRelationFamilleBU(), r);
            }
            // The sources are listed one by one; an identifier from a source that is not in this
            // list would stay behind.
            for (TypeSrcIdentifiant s : {TypeSrcIdentifiant::SI_Cas, TypeSrcIdentifiant::SI_WsFed, TypeSrcIdentifiant::SI_Saml,
                                         TypeSrcIdentifiant::SI_LDap})
                EffacerIdentifiant(FBase, n, s);
            // The user himself goes last, once the articles above that refer to him are gone. A
            // deletion that does not succeed is reported like a refusal.
            if (!TBaseUTIEssai::Supprime(FBase->XiUtilisateur(), n)) r.Refuser(n);
        }
        return r.Fin();
    }

    // The identifier of a user for a source, created or replaced.
    static void PoserIdentifiant(TBaseXiUTI* ABase, uint32_t AUtilisateur, TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant)
    {
        TXiIdSourceIdentifiant* ids = ABase->XiIdSourceIdentifiant();
        // The same identifier may not belong to two users for one source. If user 3 holds "abc"
        // for CAS, giving "abc" to user 5 raises, while giving it to user 3 again goes through;
        // another source is searched apart.
        const uint32_t titulaire = ids->NumeroUtilisateurDeIdentifiant(ASource, AIdentifiant);
        if (titulaire != 0 && titulaire != AUtilisateur) throw EOperationImpossibleCS(QStringLiteral("Identifiant déjà affecté"));
        TypeIdSourceIdentifiant i{};
        const uint32_t n = ids->TrouverParUtilisateurEtSource(AUtilisateur, ASource);
        // An existing article is read first so that fields not set below keep their values;
        // otherwise the article starts from empty values and is created.
        if (n) i = ids->GetArticle(n);
        i.NumeroUtilisateur = AUtilisateur;
        i.SourceIdentifiant = ASource;
        i.Identifiant = AIdentifiant;
        if (n) ids->ModifierAvecControle(n, i);
        else ids->CreerAvecControle(i);
    }
    static void EffacerIdentifiant(TBaseXiUTI* ABase, uint32_t AUtilisateur, TypeSrcIdentifiant ASource)
    {
        TXiIdSourceIdentifiant* ids = ABase->XiIdSourceIdentifiant();
        // No identifier for this source means nothing to do. The span covers the single local
        // number, which lives until the call returns.
        if (const uint32_t n = ids->TrouverParUtilisateurEtSource(AUtilisateur, ASource))
            ids->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
    }

    // The array result of the refused users.
    class Resultat
    {
    public:
        // Filled by Refuser while an array call runs, then turned into a result by Fin. The
        // pointers are borrowed for that time; ARefus may be null.
        Resultat(TRefusUtilisateursEssai* ARefus, TBaseXiUTI* ABase) : FRefus(ARefus), FBase(ABase) {}
        void Refuser(uint32_t ANumero) { FNumeros << ANumero; }
        // Gives one of three answers. With users 4 and 9 refused, it is either a plain error with
        // two sub-errors and no user number, or an array result that names 4 and 9 with one
        // sub-error each.
        RefPtr<IResultat> Fin()
        {
            // A null result means that no user was refused; it is also what an empty array gives.
            if (FNumeros.isEmpty()) return {};
            const QString raison = FRefus ? FRefus->Raison : QStringLiteral("Refusé par le serveur");
            if (FRefus && !FRefus->ResultatsTableau) {
                RefPtr<IResultat> e(NewObject<TErreur>(raison));
                // One sub-error per refused user, with the same reason as the main one. The
                // temporary RefPtr holds the new error until AjouterSousResultat has returned.
                for (int32_t i = 0; i < FNumeros.size(); ++i) e->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(raison)).Get());
                return e;
            }
            // The RefPtr takes hold of the object at once; t is kept beside it only for the
            // methods of the precise type.
            auto* t = NewObject<TResultatOperationTableau>();
            RefPtr<IResultat> r(t);
            // The numbers added below are those of users, hence the users' table, even when the
            // call came from the identifiers' service.
            t->SetTable(FBase->XiUtilisateur());
            for (uint32_t n : FNumeros) {
                t->AjouterNumeroEnErreur(n);
                t->AjouterSousResultat(RefPtr<IResultat>(NewObject<TErreur>(raison)).Get());
            }
            return r;
        }

    private:
        TRefusUtilisateursEssai* FRefus;
        TBaseXiUTI* FBase;
        QList<uint32_t> FNumeros;
    };

private:
    // Asks the table each time, so a provider changed on the table is followed.
    IFournisseurChiffreurs* Chiffreurs() const { return FBase->XiUtilisateur()->GetFournisseurChiffreurs(); }
    // The order matters. The journal comes first, so a call that raises is recorded too; SurAppel
    // comes next and may still set a failure or a refusal for this very call; then the planned
    // failure is tested, and last the refusal of the user.
    void Appel(const QString& AMethode, uint32_t AUtilisateur)
    {
        Journal->Appel(QStringLiteral("Utilisateur.") + AMethode);
        if (SurAppel) SurAppel(AMethode, AUtilisateur);
        if (FRefus && FRefus->MethodeEnEchec == AMethode) {
            // Emptied before the exception leaves, so the same call made again is served.
            FRefus->MethodeEnEchec.clear();
            if (FRefus->EchecCommeDoublon) throw EOperationImpossibleCS(QStringLiteral("Doublon"));
            throw Exception(QStringLiteral("%1 refusé par le serveur").arg(AMethode));
        }
        // 0 stands for a call without a single user; array calls pass it and test their users one
        // by one.
        if (AUtilisateur != 0 && FRefus && FRefus->EstRefuse(FBase, AUtilisateur)) throw Exception(FRefus->Raison);
    }
    // Reads the article into a copy, lets AChangement edit it and writes it back. If Appel or the
    // change raises, the table has not been touched. AUtilisateur must exist: unlike
    // ChangerTableau, nothing is tested here.
    template <typename F>
    void Changer(const QString& AMethode, uint32_t AUtilisateur, F&& AChangement)
    {
        Appel(AMethode, AUtilisateur);
        TXiUtilisateur* t = FBase->XiUtilisateur();
        TypeUtilisateur u = t->GetArticle(AUtilisateur);
        AChangement(u);
        // The copy is handed over by address and is not read again afterwards.
        t->ModifierAvecControleEnDeplacant(AUtilisateur, &u);
    }
    // Applies one change to many users. A missing user counts as refused instead of raising, and a
    // number given twice is processed twice, hence named twice if refused.
    template <typename F>
    RefPtr<IResultat> ChangerTableau(const QString& AMethode, const TTableauNumeros& ATableau, F&& AChangement)
    {
        Appel(AMethode, 0);
        Resultat r(FRefus, FBase);
        TXiUtilisateur* t = FBase->XiUtilisateur();
        const QString element = AMethode + QStringLiteral("[]");
        const int32_t nombre = ATableau.Nombre();
        for (int32_t i = 0; i < nombre; ++i) {
            // Articles are asked for eight places ahead and their values four. With 10 users, step
            // 0 announces the article at index 8 and step 4 the values of that same article, which
            // has had four steps to arrive; the bounds stop both near the end.
            const uint32_t n = ATableau[i];
            // each user's article, then what its values count on, asked for ahead of its copy
            if (i + 8 < nombre) t->AnnoncerArticle(ATableau[i + 8]);
            // The values can be null, in which case there is nothing to announce.
            if (i + 4 < nombre)
                if (const void* v = TCustomXi::ValeursArticle(t, ATableau[i + 4])) t->AnnoncerParties(v);
            // Told before the refusal is tested, so SurAppel can still add this user to the
            // refused ones or take him out.
            if (SurAppel) SurAppel(element, n);
            if ((FRefus && FRefus->EstRefuse(FBase, n)) || !t->ArticleExiste(n)) {
                r.Refuser(n);
                continue;
            }
            TypeUtilisateur u = t->GetArticle(n);
            AChangement(u);
            // Written at once, before the next user is read: if a later write raises, the users
            // already done stay changed.
            t->ModifierAvecControleEnDeplacant(n, &u);
        }
        return r.Fin();
    }

    // Borrowed pointers; the service frees neither of them.
    TBaseXiUTI* FBase;
    TRefusUtilisateursEssai* FRefus;
};

// Keeps no identifier itself: it writes to the base's identifiers table through the helpers of
// TServiceUtilisateurEssai, so both services apply the same rule on duplicates.
class TServiceIdSourceIdentifiantEssai : public IServiceIdSourceIdentifiantBouchonne
{
    VW_CLASS(TServiceIdSourceIdentifiantEssai, IServiceIdSourceIdentifiantBouchonne)
public:
    TServiceIdSourceIdentifiantEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase,
                                     TRefusUtilisateursEssai* ARefus)
        : inherited(AListe, AJournal), FBase(ABase), FRefus(ARefus)
    {
    }
    // Separate from the function of the users' service, so a test that watches both must set both.
    // It receives the bare method name, "Modifier", while the journal gets "IdSource.Modifier".
    std::function<void(const QString&, uint32_t)> SurAppel;

    void Modifier(uint32_t AUtilisateur, TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant) override
    {
        Appel(QStringLiteral("Modifier"), AUtilisateur);
        TServiceUtilisateurEssai::PoserIdentifiant(FBase, AUtilisateur, ASource, AIdentifiant);
    }
    // ANumero is the number of an identifier, not of a user, so Appel receives 0 and no refusal by
    // user is looked for.
    void Supprimer(uint32_t ANumero) override
    {
        Appel(QStringLiteral("Supprimer"), 0);
        FBase->XiIdSourceIdentifiant()->SupprimerAvecControle(std::span<const uint32_t>(&ANumero, 1));
    }
    // Clears one source for several users and leaves their other sources alone. The result names
    // users, not identifiers.
    RefPtr<IResultat> SupprimerIDSourceIdentifiantDesUtilisateurs(const TTableauNumeros& T, TypeSrcIdentifiant ASource,
                                                                  TypeOptionOperationTableau) override
    {
        Appel(QStringLiteral("SupprimerIDSourceIdentifiantDesUtilisateurs"), 0);
        TServiceUtilisateurEssai::Resultat r(FRefus, FBase);
        for (uint32_t n : T) {
            // each user with the kind cleared: a journal tells SAML from WS-Federation
            if (SurAppel) SurAppel(QStringLiteral("SupprimerIDSourceIdentifiantDesUtilisateurs[%1]").arg(NomValeur(ASource)), n);
            // A refused user keeps his identifier. One who has none for this source counts as a
            // success.
            if (FRefus && FRefus->EstRefuse(FBase, n)) r.Refuser(n);
            else TServiceUtilisateurEssai::EffacerIdentifiant(FBase, n, ASource);
        }
        return r.Fin();
    }

private:
    // Same order as in the users' service, but EchecCommeDoublon is not read here: the planned
    // failure is always a plain Exception.
    void Appel(const QString& AMethode, uint32_t AUtilisateur)
    {
        Journal->Appel(QStringLiteral("IdSource.") + AMethode);
        if (SurAppel) SurAppel(AMethode, AUtilisateur);
        // The prefix keeps the services apart: "IdSource.Supprimer" makes the identifiers' call
        // fail and matches no method of the users' service.
        if (FRefus && FRefus->MethodeEnEchec == QStringLiteral("IdSource.") + AMethode) {
            FRefus->MethodeEnEchec.clear();
            throw Exception(QStringLiteral("%1 refusé par le serveur").arg(AMethode));
        }
        if (AUtilisateur != 0 && FRefus && FRefus->EstRefuse(FBase, AUtilisateur)) throw Exception(FRefus->Raison);
    }

    TBaseXiUTI* FBase;
    TRefusUtilisateursEssai* FRefus;
};

// The two services over a base's tables, declared on an interlocutor's proxy list.
struct TServicesUtilisateursEssai
{
    // Declared before the services, so it is built before them and destroyed after this structure
    // has let go of its references to them.
    TRefusUtilisateursEssai Refus;
    RefPtr<TServiceUtilisateurEssai> Utilisateurs;
    RefPtr<TServiceIdSourceIdentifiantEssai> Identifiants;

    // Both services receive the address of Refus, so this object must stay in place while they can
    // be called: a copy's services would still point to the first object's refusals.
    TServicesUtilisateursEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : Utilisateurs(NewObject<TServiceUtilisateurEssai>(AListe, AJournal, ABase, &Refus)),
          Identifiants(NewObject<TServiceIdSourceIdentifiantEssai>(AListe, AJournal, ABase, &Refus))
    {
    }
};
