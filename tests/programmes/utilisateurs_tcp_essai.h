/*
 * Applies the consoles' user changes to the base and notes them in the script's journal. Creations
 * and changes of name, first name or title are handled here: Noter first, then a checked write of
 * a whole record. The other calls go to the inherited service, whose SurAppel hook, set in the
 * constructor, writes the line. AvecValeur lends that hook a value through FValeur for the length
 * of one call, and EnTransaction groups the changes of an array call. Transactions and the
 * callback are to be set by the owner before calls arrive.
 */
#pragma once
// The test controller's users service on TCP: the consoles' imports create and change users in
// the base handed on TCP, each call written to the controller's journal
// ("IServiceUtilisateur.<operation> <login> ...").
// The list's other changes (cells, deletions, actions on a selection) are served over the same
// base by TServiceUtilisateurEssai, each call written to the journal as well; an address line, a
// postal code, a phone's prefix or number, a new login and a CAS identifier go there in clear after
// the login.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "database/base/NetBaseTrans.h"
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

#include <QScopeGuard>

class TServiceUtilisateurTcpEssai : public TServiceUtilisateurEssai
{
    VW_CLASS(TServiceUtilisateurTcpEssai, TServiceUtilisateurEssai)
public:
    // The inherited constructor receives the addresses of FJournal and Refus before these members
    // are constructed, so it may keep the pointers but must not use what they point to.
    TServiceUtilisateurTcpEssai(TListeProxiesServicesInvocables* AListe, TBaseXiUTI* ABase)
        : inherited(AListe, &FJournal, ABase, &Refus), FBase(ABase)
    {
        SurAppel = [this](const QString& AOperation, uint32_t AUtilisateur) {
            // the script's rules count the calls; the login is deciphered for the journal alone
            if (!ScriptServeurEssai().AvecJournal()) {
                Noter(AOperation, {});
                return;
            }
            const TXiUtilisateur* t = FBase->XiUtilisateur();
            // User 0 or a missing record gives an empty login instead of a failed read. The empty
            // string still holds its place, so a value stays the second argument.
            QStringList arguments{AUtilisateur && t->ArticleExiste(AUtilisateur) ? t->GetLogin(AUtilisateur).EnClair() : QString()};
            // Set only while AvecValeur runs; other calls leave a line with the login alone.
            if (FValeur) arguments << *FValeur;
            Noter(AOperation, arguments);
        };
    }

    // The users whose changes the controller refuses.
    TRefusUtilisateursEssai Refus;
    // Told of a personal password once stored.
    std::function<void(uint32_t, const TypeMotDePasseChiffre&)> SurMotDePassePersonnalise;
    // The base's transactions: an array call's changes are written and sent to the consoles in one
    // batch, as a server applies them (null: one batch a user).
    TNetBaseTrans* Transactions = nullptr;

    void AffecterMotDePassePersonnalise(uint32_t ANumero, const TypeMotDePasseChiffre& AMotDePasse, uint32_t AServeur) override
    {
        // Stored first: if this throws, the callback is not told of a password the base does not
        // hold.
        inherited::AffecterMotDePassePersonnalise(ANumero, AMotDePasse, AServeur);
        if (SurMotDePassePersonnalise) SurMotDePassePersonnalise(ANumero, AMotDePasse);
    }

    void Creer(const QString& ACivilite, const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
               TypeFonctionsUtilisateur AFonctions, TSortie<uint32_t> ANumeroCree) override
    {
        // Noted before the base is touched, so a creation that the checked write rejects still
        // leaves its line.
        Noter(QStringLiteral("Creer"), {ALogin.EnClair(), ANom, APrenom});
        TXiUtilisateur* t = FBase->XiUtilisateur();
        TypeUtilisateur u{};
        // Must come before the assignments below, which would otherwise be overwritten by the
        // defaults.
        t->ValeursParDefaut(u);
        u.Civilite = ACivilite;
        u.Nom = ANom;
        u.Prenom = APrenom;
        u.SecretAuthentification.Login = ALogin;
        u.FonctionsUtilisateur = AFonctions;
        // The number of the new record goes back to the caller through the output parameter.
        ANumeroCree = t->CreerAvecControle(u);
    }
    void ModifierNom(uint32_t ANumero, const QString& AValeur) override
    {
        // The lambda captures by reference, which holds because Modifier runs it before returning.
        Modifier(ANumero, QStringLiteral("ModifierNom"), AValeur, [&](TypeUtilisateur& u) { u.Nom = AValeur; });
    }
    void ModifierPrenom(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierPrenom"), AValeur, [&](TypeUtilisateur& u) { u.Prenom = AValeur; });
    }
    void ModifierCivilite(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierCivilite"), AValeur, [&](TypeUtilisateur& u) { u.Civilite = AValeur; });
    }

    void ModifierLogin(uint32_t N, const TypeLoginChiffre& A) override
    {
        // The journal gets the new login in clear as its value, while the inherited call still
        // receives the enciphered one.
        AvecValeur(A.EnClair(), [&] { inherited::ModifierLogin(N, A); });
    }
    RefPtr<IResultat> ModifierTableauCodePostal(const TTableauNumeros& T, const TypeChaineChiffree& A, TypeOptionOperationTableau O) override
    {
        RefPtr<IResultat> r;
        // AvecValeur is the outer call, so the value stays available for every user of the array
        // and until the transaction has ended. It returns nothing, hence the result carried out
        // through r.
        AvecValeur(EnClair(A), [&] { r = EnTransaction([&] { return inherited::ModifierTableauCodePostal(T, A, O); }); });
        return r;
    }
    RefPtr<IResultat> ModifierTableauVille(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau O) override
    {
        // The town is a number and is not lent to the journal; the same goes for the region, the
        // country and the two administrator flags below.
        return EnTransaction([&] { return inherited::ModifierTableauVille(T, A, O); });
    }
    RefPtr<IResultat> ModifierTableauRegion(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau O) override
    {
        return EnTransaction([&] { return inherited::ModifierTableauRegion(T, A, O); });
    }
    RefPtr<IResultat> ModifierTableauPays(const TTableauNumeros& T, uint32_t A, TypeOptionOperationTableau O) override
    {
        return EnTransaction([&] { return inherited::ModifierTableauPays(T, A, O); });
    }
    RefPtr<IResultat> ModifierTableauAdminPotentiel(const TTableauNumeros& T, bool A) override
    {
        return EnTransaction([&] { return inherited::ModifierTableauAdminPotentiel(T, A); });
    }
    RefPtr<IResultat> ModifierTableauSuperAdministrateur(const TTableauNumeros& T, bool A) override
    {
        return EnTransaction([&] { return inherited::ModifierTableauSuperAdministrateur(T, A); });
    }
    RefPtr<IResultat> GenererAutomatiquementMotDePasseTableau(const TTableauNumeros& T, uint32_t S) override
    {
        return EnTransaction([&] { return inherited::GenererAutomatiquementMotDePasseTableau(T, S); });
    }
    RefPtr<IResultat> AffecterMotDePasseInitialTableau(const TTableauNumeros& T, const TypeMotDePasseChiffre& A, uint32_t S) override
    {
        // The password is deliberately not passed through AvecValeur, which would write it in
        // clear in the journal.
        return EnTransaction([&] { return inherited::AffecterMotDePasseInitialTableau(T, A, S); });
    }
    RefPtr<IResultat> ForcerChangementMotPasseTableau(const TTableauNumeros& T, uint32_t S) override
    {
        return EnTransaction([&] { return inherited::ForcerChangementMotPasseTableau(T, S); });
    }
    void ModifierAdresse1(uint32_t N, const TypeChaineChiffree& A) override
    {
        // The four address lines follow one pattern: decipher for the journal, pass the enciphered
        // value on unchanged.
        AvecValeur(EnClair(A), [&] { inherited::ModifierAdresse1(N, A); });
    }
    void ModifierAdresse2(uint32_t N, const TypeChaineChiffree& A) override
    {
        AvecValeur(EnClair(A), [&] { inherited::ModifierAdresse2(N, A); });
    }
    void ModifierAdresse3(uint32_t N, const TypeChaineChiffree& A) override
    {
        AvecValeur(EnClair(A), [&] { inherited::ModifierAdresse3(N, A); });
    }
    void ModifierAdresse4(uint32_t N, const TypeChaineChiffree& A) override
    {
        AvecValeur(EnClair(A), [&] { inherited::ModifierAdresse4(N, A); });
    }
    void ModifierIndicatifTelephonePortable(uint32_t N, const QString& A) override
    {
        // Phone parts and the CAS identifier arrive as plain text, so they need no EnClair.
        AvecValeur(A, [&] { inherited::ModifierIndicatifTelephonePortable(N, A); });
    }
    void ModifierNumeroTelephonePortable(uint32_t N, const QString& A) override
    {
        AvecValeur(A, [&] { inherited::ModifierNumeroTelephonePortable(N, A); });
    }
    void ModifierIndicatifTelephoneFixe(uint32_t N, const QString& A) override
    {
        AvecValeur(A, [&] { inherited::ModifierIndicatifTelephoneFixe(N, A); });
    }
    void ModifierNumeroTelephoneFixe(uint32_t N, const QString& A) override
    {
        AvecValeur(A, [&] { inherited::ModifierNumeroTelephoneFixe(N, A); });
    }
    void ModifierIdentifiantCAS(uint32_t N, const QString& A) override
    {
        AvecValeur(A, [&] { inherited::ModifierIdentifiantCAS(N, A); });
    }

private:
    // Runs an array call as one unit. Only an exception undoes the changes: a result that is
    // returned normally is followed by Commit, whatever it reports. With three users whose second
    // one throws, the first one's change is rolled back too.
    template <typename F>
    RefPtr<IResultat> EnTransaction(F&& AAppel)
    {
        // Without a transaction manager the call runs directly and its exceptions pass through
        // untouched.
        if (!Transactions) return AAppel();
        const RefPtr<ITransactionBase> t = Transactions->DebuterTransaction(false);
        RefPtr<IResultat> r;
        try {
            r = AAppel();
        } catch (...) {
            // Rolled back before the exception goes on, so the caller sees the original error with
            // the batch already undone.
            t->Rollback();
            throw;
        }
        t->Commit();
        return r;
    }
    QString EnClair(const TypeChaineChiffree& A) const
    {
        // An absent value is stored as empty cipher text; it is returned as an empty string
        // without being deciphered. Otherwise the ciphers come from the users table of the same
        // base.
        return A.FValeurChiffree.isEmpty() ? QString() : A.EnClair(FBase->XiUtilisateur()->GetFournisseurChiffreurs());
    }
    // The value the journal's line of the call holds after the login (a refusal leaves it as well).
    template <typename F>
    void AvecValeur(const QString& AValeur, F&& AAppel)
    {
        // Only the address is kept, so AValeur must outlive AAppel. A temporary such as the result
        // of EnClair(A) does, since it lives until the caller's full expression ends.
        FValeur = &AValeur;
        // Resets the pointer on an exception as well; otherwise the next call's line would read a
        // string that no longer exists. Calls must not be nested, because the inner one would
        // clear the outer one's value.
        const auto fin = qScopeGuard([this] { FValeur = nullptr; });
        AAppel();
    }
    void Noter(const QString& AOperation, const QStringList& AArguments)
    {
        // Shared by the hook and by the methods that write the base directly, so all lines carry
        // the same service name.
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceUtilisateur"), AOperation, AArguments);
    }
    // Read, change, write back: AChangement alters one field of a copy and the other fields return
    // as they were. ModifierNom for user 12 with "Durand" leaves a line with the user's login and
    // "Durand", then stores the record with only Nom changed.
    template <typename F>
    void Modifier(uint32_t ANumero, const QString& AOperation, const QString& AValeur, F&& AChangement)
    {
        TXiUtilisateur* t = FBase->XiUtilisateur();
        // Comes before the write, so a change refused by the check is in the journal too.
        Noter(AOperation, {t->GetLogin(ANumero).EnClair(), AValeur});
        TypeUtilisateur u = t->GetArticle(ANumero);
        AChangement(u);
        // The change made on the copy reaches the base only here, through the checked write.
        t->ModifierAvecControle(ANumero, u);
    }

    // The inherited service holds its address, so it has to live as long as this object.
    TJournalServicesFactices FJournal;
    // Not owned; it must outlive the service, since the hook and the changes read it at each call.
    TBaseXiUTI* FBase;
    // Null except during AvecValeur; points to the caller's string and does not own it.
    const QString* FValeur = nullptr;
};
