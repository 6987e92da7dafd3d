#pragma once
// A user base for the user import's tests and benchmark: the users service applies each change
// to the base's own tables, as the server's command flow would bring it back; the administrator
// who runs the import and the services the import is given are small stand-ins.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/import/ImportUtilisateurs.h"
#include <QSet>

// The tables are written before a call returns, so the import already sees the effect of one call
// when it makes the next. Whatever is not overridden here keeps the behaviour of the parent class.
class TServiceUtilisateurImportEssai : public IServiceUtilisateurBouchonne
{
    VW_CLASS(TServiceUtilisateurImportEssai, IServiceUtilisateurBouchonne)
public:
    TServiceUtilisateurImportEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // Each call is noted "<operation> <login>" unless Silencieux (the benchmark).
    bool Silencieux = false;

    // The table's defaults are laid down first, so that fields the import does not pass keep their
    // starting values. The call is noted before the row is written: a creation that the table
    // refuses still leaves its "Creer <login>" note.
    void Creer(const QString& ACivilite, const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
               TypeFonctionsUtilisateur AFonctions, TSortie<uint32_t> ANumeroCree) override
    {
        // Silencieux is tested here as well as in Noter, so that a silent run does not even put
        // the login in clear or build the text.
        if (!Silencieux) Noter(QStringLiteral("Creer ") + ALogin.EnClair());
        TypeUtilisateur u{};
        Table()->ValeursParDefaut(u);
        u.Civilite = ACivilite;
        u.Nom = ANom;
        u.Prenom = APrenom;
        u.SecretAuthentification.Login = ALogin;
        u.FonctionsUtilisateur = AFonctions;
        ANumeroCree = Table()->CreerAvecControle(u);
    }
    void ModifierCivilite(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierCivilite"), [&](TypeUtilisateur& u) { u.Civilite = AValeur; });
    }
    void ModifierNom(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierNom"), [&](TypeUtilisateur& u) { u.Nom = AValeur; });
    }
    void ModifierPrenom(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierPrenom"), [&](TypeUtilisateur& u) { u.Prenom = AValeur; });
    }
    void ModifierLogin(uint32_t ANumero, const TypeLoginChiffre& AValeur) override
    {
        // The note is made before the change and so carries the old login: renaming "a" to "b"
        // gives "ModifierLogin a", and later calls are noted under "b".
        Modifier(ANumero, QStringLiteral("ModifierLogin"), [&](TypeUtilisateur& u) { u.SecretAuthentification.Login = AValeur; });
    }
    // The unnamed last argument has no effect here.
    void AffecterMotDePasseInitial(uint32_t ANumero, const TypeMotDePasseChiffre& AValeur, uint32_t) override
    {
        Modifier(ANumero, QStringLiteral("AffecterMotDePasseInitial"),
                 [&](TypeUtilisateur& u) { u.SecretAuthentification.AffecterMotDePasseInitial(AValeur); });
    }
    void ModifierEmail(uint32_t ANumero, const TypeChaineChiffreeSensible& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierEmail"), [&](TypeUtilisateur& u) { u.Email = AValeur; });
    }
    // The prefix and the number of a phone arrive as two calls on one field. The second call
    // starts from the row the first one wrote, so neither erases the other.
    void ModifierIndicatifTelephonePortable(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierIndicatifTelephonePortable"),
                 [&](TypeUtilisateur& u) { u.TelephonePortable.SetIndicatif(AValeur, Table()->GetFournisseurChiffreurs()); });
    }
    void ModifierNumeroTelephonePortable(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierNumeroTelephonePortable"),
                 [&](TypeUtilisateur& u) { u.TelephonePortable.SetNumero(AValeur, Table()->GetFournisseurChiffreurs()); });
    }
    void ModifierIndicatifTelephoneFixe(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierIndicatifTelephoneFixe"),
                 [&](TypeUtilisateur& u) { u.TelephoneFixe.SetIndicatif(AValeur, Table()->GetFournisseurChiffreurs()); });
    }
    void ModifierNumeroTelephoneFixe(uint32_t ANumero, const QString& AValeur) override
    {
        Modifier(ANumero, QStringLiteral("ModifierNumeroTelephoneFixe"),
                 [&](TypeUtilisateur& u) { u.TelephoneFixe.SetNumero(AValeur, Table()->GetFournisseurChiffreurs()); });
    }
    void ModifierIdentifiantLDAP(uint32_t ANumero, const QString& AValeur) override
    {
        Identifiant(ANumero, TypeSrcIdentifiant::SI_LDap, AValeur);
    }
    void ModifierIdentifiantCAS(uint32_t ANumero, const QString& AValeur) override { Identifiant(ANumero, TypeSrcIdentifiant::SI_Cas, AValeur); }
    void ModifierIdentifiantADFS(uint32_t ANumero, const QString& AValeur) override
    {
        // ADFS identifiers are stored under SI_WsFed, so a test must read them back with that
        // source.
        Identifiant(ANumero, TypeSrcIdentifiant::SI_WsFed, AValeur);
    }
    void ModifierIdentifiantSAML(uint32_t ANumero, const QString& AValeur) override
    {
        Identifiant(ANumero, TypeSrcIdentifiant::SI_Saml, AValeur);
    }
    // Clearing deletes the identifier's row instead of storing an empty text, so a later search by
    // user and source finds nothing.
    void EffacerIdentifiantCASTableau(const TTableauNumeros& ANumeros) override { Effacer(ANumeros, TypeSrcIdentifiant::SI_Cas); }
    void EffacerIdentifiantADFSTableau(const TTableauNumeros& ANumeros) override { Effacer(ANumeros, TypeSrcIdentifiant::SI_WsFed); }
    void EffacerIdentifiantSAMLTableau(const TTableauNumeros& ANumeros) override { Effacer(ANumeros, TypeSrcIdentifiant::SI_Saml); }

private:
    TXiUtilisateur* Table() const { return (*FBase)->XiUtilisateur(); }
    void Noter(const QString& AAppel)
    {
        if (!Silencieux) Journal->Appel(AAppel);
    }
    // Common path of the single-field changes: copy the stored row, let AChangement alter the
    // copy, write the whole row back. The other fields survive because the copy starts from the
    // stored row. AChangement runs before this method returns, which is why the callers may
    // capture their arguments by reference.
    template <typename F>
    void Modifier(uint32_t ANumero, const QString& AOperation, F&& AChangement)
    {
        if (!Silencieux) Noter(AOperation + u' ' + Table()->GetLogin(ANumero).EnClair());
        TypeUtilisateur u = Table()->GetArticle(ANumero);
        AChangement(u);
        Table()->ModifierAvecControle(ANumero, u);
    }
    // Sets a user's identifier for one source. When the search gives 0 there is no row yet and one
    // is created; otherwise the stored row is read first, so that its other fields are kept, and
    // written back under the same number. Calling it twice for one user and source therefore
    // changes the row instead of adding a second.
    void Identifiant(uint32_t ANumero, TypeSrcIdentifiant ASource, const QString& AValeur)
    {
        // The two-text form of arg fills %2 and %3 in a single pass, so a "%3" inside a login
        // stays as it is. This note ends with the identifier, whereas those of Modifier end with
        // the login.
        if (!Silencieux) Noter(QStringLiteral("Identifiant%1 %2 %3").arg(int(ASource)).arg(Table()->GetLogin(ANumero).EnClair(), AValeur));
        TXiIdSourceIdentifiant* ids = (*FBase)->XiIdSourceIdentifiant();
        const uint32_t article = ids->TrouverParUtilisateurEtSource(ANumero, ASource);
        TypeIdSourceIdentifiant i{};
        if (article) i = ids->GetArticle(article);
        i.NumeroUtilisateur = ANumero;
        i.SourceIdentifiant = ASource;
        i.Identifiant = TypeLoginChiffre::Create(AValeur);
        if (article) ids->ModifierAvecControle(article, i);
        else ids->CreerAvecControle(i);
    }
    // A user without an identifier for the source is noted like the others, but the search gives 0
    // and nothing is deleted.
    void Effacer(const TTableauNumeros& ANumeros, TypeSrcIdentifiant ASource)
    {
        TXiIdSourceIdentifiant* ids = (*FBase)->XiIdSourceIdentifiant();
        for (uint32_t n : ANumeros) {
            Noter(QStringLiteral("Effacer%1 %2").arg(int(ASource)).arg(Table()->GetLogin(n).EnClair()));
            // Declared in the condition, article lives through the call that takes its address;
            // the span covers that single number.
            if (const uint32_t article = ids->TrouverParUtilisateurEtSource(n, ASource))
                ids->SupprimerAvecControle(std::span<const uint32_t>(&article, 1));
        }
    }

    // Not owned: the fixture passes itself and must outlive the calls to the service.
    TBaseUTIEssai* FBase;
};

// The administrator who runs the import.
class TSessionAdministrateurImportEssai : public TAvecInterfaces<TObjetInterfacable, ISessionAdministrateurImport>
{
    VW_CLASS(TSessionAdministrateurImportEssai, TObjetInterfacable)
public:
    TSessionAdministrateurImportEssai() : inherited(true) {}
    bool EstSuperAdministrateur() override { return SuperAdministrateur; }
    uint32_t GetNumeroUtilisateur() override { return Numero; }
    // The answer depends on Refuses alone, so even a super-administrator can be refused; an empty
    // set allows everyone.
    bool PeutModifierMotDePasseUtilisateur(uint32_t ANumeroUtilisateur) override { return !Refuses.contains(ANumeroUtilisateur); }

    bool SuperAdministrateur = false;
    uint32_t Numero = 0;
    QSet<uint32_t> Refuses;   // users whose password this administrator may not set
};

// The functional rights of every user: the right to import passwords as told.
class TDroitsFonctionnelsImportEssai : public TAvecInterfaces<TObjetInterfacable, IGestionDroitsFonctionnelsAdmin>
{
    VW_CLASS(TDroitsFonctionnelsImportEssai, TObjetInterfacable)
public:
    explicit TDroitsFonctionnelsImportEssai(bool AMotsDePasse) : inherited(true), MotsDePasse(AMotsDePasse) {}
    TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsGroupe(uint32_t) override { return {}; }
    bool SetDroitsFonctionnelsGroupe(uint32_t, const TypeDroitsFonctionnelsAdmin&) override { return false; }
    TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsUtilisateur(uint32_t AUtilisateur, uint32_t AServeur) override
    {
        // Questions are kept as (user, server), so a test can check who was asked about, on which
        // server and how many times.
        Demandes << qMakePair(AUtilisateur, AServeur);
        TypeDroitsFonctionnelsAdmin d;
        d[111] = MotsDePasse;
        return d;
    }
    bool GestionDroitsGroupePossible() override { return true; }
    bool ModificationDroitsGroupePossible() override { return true; }
    bool GestionDroitsUtilisateurPossible() override { return true; }
    bool GestionDroitsFonctionnelsActive() override { return true; }

    bool MotsDePasse;
    QList<QPair<uint32_t, uint32_t>> Demandes;
};

// Answers with the server number given at construction, which the import uses when it asks for the
// administrator's rights.
class TInfosServeurDonneesEnCoursEssai : public TAvecInterfaces<TObjetInterfacable, IInfosServeurDonneesEnCours>
{
    VW_CLASS(TInfosServeurDonneesEnCoursEssai, TObjetInterfacable)
public:
    explicit TInfosServeurDonneesEnCoursEssai(uint32_t ANumero) : inherited(true), Numero(ANumero) {}
    uint32_t GetNumeroServeurDonneesEnCours() override { return Numero; }
    uint32_t Numero;
};

// A test base whose users service is the one above, with its manager.
struct TBaseImportUtilisateursEssai : TBaseUTIEssai
{
    // The order of these members matters: the service is built with the interlocutor's proxy list
    // and the address of Journal, so both are declared before it and destroyed after it.
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServiceUtilisateurImportEssai> Utilisateurs;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;

    TBaseImportUtilisateursEssai()
    {
        Utilisateurs = NewObject<TServiceUtilisateurImportEssai>(Interlocuteur->GetListeProxies(), &Journal, this);
        TSetupBaseXi::SetInterlocuteur(Base.get(), Interlocuteur.Get(), nullptr);
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(Base.get());
    }
    // The base belongs to the parent part and outlives these members, so it is detached from the
    // interlocutor first. The proxy list is then emptied while the interlocutor and the service
    // still exist.
    ~TBaseImportUtilisateursEssai()
    {
        TSetupBaseXi::SetInterlocuteur(Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
    // Prepares an identifier directly in the table, without the service, so Journal gets no note.
    // It does not look for an existing row, and is meant for a user who has none for this source.
    uint32_t Identifiant(uint32_t AUtilisateur, TypeSrcIdentifiant ASource, const QString& AIdentifiant)
    {
        TypeIdSourceIdentifiant i{};
        i.NumeroUtilisateur = AUtilisateur;
        i.SourceIdentifiant = ASource;
        i.Identifiant = TypeLoginChiffre::Create(AIdentifiant);
        return Base->XiIdSourceIdentifiant()->CreerAvecControle(i);
    }
    // Gives an empty text when the user has no row for the source.
    QString IdentifiantDe(uint32_t AUtilisateur, TypeSrcIdentifiant ASource)
    {
        const uint32_t a = Base->XiIdSourceIdentifiant()->TrouverParUtilisateurEtSource(AUtilisateur, ASource);
        return a ? Base->XiIdSourceIdentifiant()->GetArticle(a).Identifiant.EnClair() : QString();
    }
    // The services an import is given: the manager, and the others when given.
    TImportExport::TypeServices Services(IInterface* ASession, IInterface* ADroits = nullptr, IInterface* AInfos = nullptr)
    {
        // A service that is not given has no key in the map, rather than a null entry.
        TImportExport::TypeServices s;
        // The cast goes through the interface named by the key, so the IInterface pointer stored
        // is the one belonging to that interface.
        s.insert(IGestionBaseUtilisateurs::IID, RefPtr<IInterface>(static_cast<IGestionBaseUtilisateurs*>(Gestion.Get())));
        if (ASession) s.insert(ISessionAdministrateurImport::IID, RefPtr<IInterface>(ASession));
        if (ADroits) s.insert(IGestionDroitsFonctionnelsAdmin::IID, RefPtr<IInterface>(ADroits));
        if (AInfos) s.insert(IInfosServeurDonneesEnCours::IID, RefPtr<IInterface>(AInfos));
        return s;
    }
};
