/*
 * Replaces the directory behind the real dialogs: both dialog subclasses override CreerSourceLDAP
 * so that a connection builds a source serving 25 made-up entries. What the dialog hands to that
 * source lands in one journal, owned by the environment and shared by reference, which the tests
 * read back and also use to order a connection failure. A test builds the environment, takes a
 * dialog from it, connects, and then picks a class, since the class list is filled by the
 * connection. Dialogs have to be destroyed before the environment, because they and their sources
 * keep references into it.
 */
#pragma once
// The directory import dialog's test bench: a directory source answering from memory (its schema
// parsed as a real subschema entry would be), a format chooser over the test's folder, the user
// variant and the generic one over that source, and the environment they run in.
#include "console/users/import/FicheImportLDAP.h"
#include "console/users/import/FicheImportUtilisateurMD.h"
#include "console/users/import/FrameImportSelectionChamps.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "application/RegistreUtilisateur.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Registre.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace import_ldap_essai {

// A small directory: people of inetOrgPerson, and a class that offers no attribute.
inline const QList<QByteArray> ClassesSchema{
    "( 2.5.6.0 NAME 'top' ABSTRACT MUST objectClass )",
    "( 2.5.6.6 NAME 'person' SUP top STRUCTURAL MUST ( sn $ cn ) MAY ( userPassword $ telephoneNumber ) )",
    "( 2.16.840.1.113730.3.2.2 NAME 'inetOrgPerson' SUP person STRUCTURAL MAY ( uid $ mail $ givenName ) )",
    "( 2.5.6.5 NAME 'organizationalUnit' SUP top STRUCTURAL MUST ou )",
    "( 1.3.6.1.4.1.99999.1 NAME 'vwVide' AUXILIARY )"};
// More than the 10 entries of a dry run, so that a limited reading and a full one give different
// counts.
constexpr int32_t NombrePersonnes = 25;

// Kept outside the source because the dialog owns its source and replaces it at a new connection,
// while a test compares values across several of them. ErreurConnexion is set by the test; the
// other fields are written by the source.
struct TJournalAnnuaire
{
    int32_t Sources = 0;
    QString URL, Racine, Login, Filtre;
    // Starts at -1 because 0 already has a meaning here, a reading without limit.
    int32_t Limite = -1;   // of the last reading
    bool EnClairConfirme = false;
    // Starts at a value that no test expects, so a check on LDAPS or Aucun can't pass before a
    // connection has written the field.
    TypeChiffrementLDAP Chiffrement = TypeChiffrementLDAP::StartTLS;
    QString ErreurConnexion;   // non-empty: the connection fails with it
};

// Only the listing of the classes and the reading of the entries are replaced. The settings, the
// composed filter and the schema parsing stay those of the parent class, so the tests exercise
// them.
class TSourceAnnuaireEssai : public TSourceImportLDAP
{
    VW_CLASS(TSourceAnnuaireEssai, TSourceImportLDAP)
public:
    TSourceAnnuaireEssai(TJournalAnnuaire& AJournal, const QString& ALogin, const QString& APwd, const QString& AURL,
                         const QString& ARacine, const QString& AFiltre)
        : inherited(ALogin, APwd, AURL, ARacine, AFiltre), FJournal(AJournal)
    {
        // Counted at construction, which lets a test prove that a refused plain bind did not even
        // create a source.
        ++FJournal.Sources;
        FJournal.URL = AURL;
        FJournal.Racine = ARacine;
        FJournal.Login = ALogin;
    }
    void ListerObjectClasses(QStringList& AListe) override
    {
        // Both settings are noted before the possible throw, so a failed connection still shows
        // how it was attempted.
        FJournal.EnClairConfirme = LiaisonEnClairConfirmee();
        FJournal.Chiffrement = Chiffrement();
        if (!FJournal.ErreurConnexion.isEmpty()) throw EErreurRechercheLDAP(FJournal.ErreurConnexion);
        AListe << QStringLiteral("top") << QStringLiteral("person") << QStringLiteral("inetOrgPerson") << QStringLiteral("organizationalUnit")
               << QStringLiteral("vwVide");
    }
    void InitialiserListeChamps(const QStringList& AClasses) override
    {
        // The parent class parses the text and gathers the attributes, those of superior classes
        // included; the result is not imitated here.
        ChargerSchema(ClassesSchema, {});
        ChoisirChampsDesClasses(AClasses);
    }
    void InitialiserSource() override
    {
        // Noted before the check below, so a refused filter is recorded as well.
        FJournal.Filtre = Filtre();
        FJournal.Limite = NombreLignes();
        // Stands for the server's syntax check. Well-formed filters used by the tests have an
        // operator between two opening brackets, as in (&(objectclass=*)(ou=eleves)), so two in a
        // row mark a malformed one.
        if (Filtre().contains(QStringLiteral("((")))
            throw EErreurRechercheLDAP(QStringLiteral("Execution de la recherche interrompue. (57)\r\nBad search filter"));
        // A limit of 10 serves 10 entries, a limit of 40 would serve the 25 that exist, and 0
        // serves all 25.
        FLignes = NombreLignes() > 0 ? std::min(NombreLignes(), NombrePersonnes) : NombrePersonnes;
        // One before the first entry, because ProchainTupleImport advances before it compares.
        FLigne = -1;
    }
    // With 10 entries this answers true for rows 0 to 9 and false once FLigne reaches 10.
    bool ProchainTupleImport() override { return ++FLigne < FLignes; }
    QString Valeur(const QString& AColonne) const
    {
        // Attribute names come in the schema's mixed case, such as givenName, so they are compared
        // in lower case. An attribute without a made-up value, mail for example, gives an empty
        // text.
        const QString c = AColonne.toLower();
        // Padded to two digits: row 0 gives p00 and row 24 gives p24.
        if (c == u"uid") return QStringLiteral("p%1").arg(FLigne, 2, 10, QChar(u'0'));
        if (c == u"sn") return QStringLiteral("Nom%1").arg(FLigne);
        if (c == u"givenname") return QStringLiteral("Prénom%1").arg(FLigne);
        if (c == u"cn") return QStringLiteral("Personne %1").arg(FLigne);
        return {};
    }
    void ImporterTuple(TCorrespondanceImport* ACorrespondance) override
    {
        // Without a mapping the loop is not entered. Otherwise each source column is notified,
        // even when its value is empty.
        for (int32_t i = 0; ACorrespondance && i < ACorrespondance->NbChampsSources(); ++i) {
            const QString colonne = ACorrespondance->GetChampSource(i);
            ACorrespondance->NotifierDonneeImport(colonne, GetOptionsFormat(), Valeur(colonne));
        }
    }
    void GetEntreeCourante(QStringList& AListe) override
    {
        // Adds one value per column in the list's order, empty ones included, so that values and
        // columns keep the same positions.
        for (const QString& c : GetListeChamps()) AListe << Valeur(c);
    }
    // Counted from 1 while FLigne counts from 0; it is 0 before the first entry is read.
    int32_t GetNumeroEntreeCourante() const override { return FLigne + 1; }
    void FinaliserSource() override {}

private:
    TJournalAnnuaire& FJournal;
    int32_t FLignes = 0;
    int32_t FLigne = -1;
};

// Only the choice of a file is simulated. Reading and writing go to the disk, so a test can
// inspect the format file that was really written.
class TChoixFormatsEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TChoixFormatsEssai, TObjetInterfacable)
public:
    TChoixFormatsEssai() : inherited(true) {}
    QString Reponse;   // empty: the dialog is cancelled
    bool ChoisirFichier(QString& ANomFichier, bool, const QString&, const QString&, const QString&, const QString&,
                        const TypeDefinitionsFiltre&, bool) override
    {
        // On a cancelled choice the caller's file name is left as it was.
        if (Reponse.isEmpty()) return false;
        ANomFichier = Reponse;
        return true;
    }
    // With AOption set the answer is true without a look at the disk.
    bool FichierExiste(const QString& ANomFichier, bool AOption) override { return AOption || QFile::exists(ANomFichier); }
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override
    {
        QFile f(ANomFichier);
        if (!f.open(QIODevice::ReadOnly)) return false;
        AOctets = f.readAll();
        return true;
    }
    bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre, const QString& ALibelle,
                                      const QString& ARepertoire, const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) override
    {
        // Loading and saving share Reponse, so a test can save a format and load it again without
        // setting the path twice.
        return ChoisirFichier(ANomFichier, AOption, ATitre, ALibelle, ARepertoire, AExtension, AFiltres, false);
    }
    bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool) override
    {
        QFile f(ANomFichier);
        // Opening in write mode alone empties an existing file first. A partial write is reported
        // as a failure.
        return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
    }
};

// Plays the caller that is refreshed after an import, and counts how often that happens.
class TActualisableLDAPEssai : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TActualisableLDAPEssai, TObjetInterfacable)
public:
    TActualisableLDAPEssai() : inherited(true) {}
    void Actualiser() override { ++Actualisations; }
    int32_t Actualisations = 0;
};

// The user base's dialog over the source above.
class TFicheImportUtilisateurEssai : public TFicheImportUtilisateurMD
{
    VW_CLASS(TFicheImportUtilisateurEssai, TFicheImportUtilisateurMD)
public:
    TFicheImportUtilisateurEssai(TJournalAnnuaire& AJournal, IActualisable* AActualisable, IGestionBaseUtilisateurs* ABase,
                                 IGUIChoixFichier* AFormats, IGestionDroitsFonctionnelsAdmin* ADroits)
        : inherited(nullptr, AActualisable, ABase, AFormats, ADroits, nullptr), FJournal(AJournal)
    {
    }

protected:
    // The one behaviour replaced in this variant; the rest is the user dialog as it stands.
    std::unique_ptr<TSourceImportLDAP> CreerSourceLDAP(const QString& ALogin, const QString& APwd, const QString& AURL,
                                                       const QString& ARacine, const QString& AFiltre) override
    {
        return std::make_unique<TSourceAnnuaireEssai>(FJournal, ALogin, APwd, AURL, ARacine, AFiltre);
    }

private:
    TJournalAnnuaire& FJournal;
};

// The generic dialog: it saves a changed format without asking.
class TFicheImportLDAPGeneriqueEssai : public TFicheImportLDAP
{
    VW_CLASS(TFicheImportLDAPGeneriqueEssai, TFicheImportLDAP)
public:
    TFicheImportLDAPGeneriqueEssai(TJournalAnnuaire& AJournal, IGestionBaseUtilisateurs* ABase, IGUIChoixFichier* AFormats,
                                   IGestionDroitsFonctionnelsAdmin* ADroits)
        : inherited(nullptr), FJournal(AJournal), FBase(ABase), FFormats(AFormats), FDroits(ADroits)
    {
    }

protected:
    void InitialiserViewBase() override
    {
        FViewBase.reset(NewObject<TViewImportBaseUtilisateurs>(FBase.Get(), FDroits.Get(), nullptr));
    }
    // Nothing to do by hand: FViewBase is a smart pointer of the parent dialog and frees the view
    // with it.
    void LibererViewBase() override {}
    RefPtr<IGestionFormatImportExport> CreerGestionFormats(const QString& AChemin) override
    {
        return RefPtr<IGestionFormatImportExport>(NewObject<TGestionFormatImportExportDesUtilisateurs>(FFormats.Get(), AChemin));
    }
    std::unique_ptr<TSourceImportLDAP> CreerSourceLDAP(const QString& ALogin, const QString& APwd, const QString& AURL,
                                                       const QString& ARacine, const QString& AFiltre) override
    {
        return std::make_unique<TSourceAnnuaireEssai>(FJournal, ALogin, APwd, AURL, ARacine, AFiltre);
    }

private:
    TJournalAnnuaire& FJournal;
    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IGUIChoixFichier> FFormats;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
};

// The order of the members matters: Pile is built from Boites, so Boites has to be declared first.
struct TEnvironnementLDAP
{
    TEnvironnementFichesEssai Fiches;
    QTemporaryDir Dossier;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TBaseImportUtilisateursEssai Base;
    RefPtr<TDroitsFonctionnelsImportEssai> Droits{NewObject<TDroitsFonctionnelsImportEssai>(true)};
    RefPtr<TChoixFormatsEssai> Formats{NewObject<TChoixFormatsEssai>()};
    RefPtr<TActualisableLDAPEssai> Appelant{NewObject<TActualisableLDAPEssai>()};
    TJournalAnnuaire Journal;

    // The message stack, the registry paths and the data folder are set for the whole process, so
    // two environments must not be alive at the same time.
    TEnvironnementLDAP()
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        DefinirCheminsRegistre(Dossier.filePath(QStringLiteral("u.kv")), Dossier.filePath(QStringLiteral("m.kv")));
        InitialiserRegistreUtilisateur(QStringLiteral("Console"), TypeVersion{8, 0, 12, 0});
        TFicheImportLDAP::DefinirDossierDonnees(Dossier.path());
    }
    // Runs before the members are destroyed, so the process-wide paths are dropped before the
    // temporary folder they point to is deleted.
    ~TEnvironnementLDAP()
    {
        TFicheImportLDAP::DefinirDossierDonnees({});
        DefinirCheminsRegistre({}, {});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    std::unique_ptr<TFicheImportUtilisateurEssai> Fiche()
    {
        std::unique_ptr<TFicheImportUtilisateurEssai> f(
            CreerFiche<TFicheImportUtilisateurEssai>(Journal, Appelant.Get(), Base.Gestion.Get(), Formats.Get(), Droits.Get()));
        // The views come from virtual methods of the subclass, which a base constructor can't
        // reach, hence this separate step before the dialog is shown.
        f->InitialiserVues();
        f->show();
        return f;
    }
};

inline void Connecter(TFicheImportLDAP* AFiche, const QString& AURL = QStringLiteral("ldap://annuaire.exemple.fr"))
{
    AFiche->EditURL->setText(AURL);
    AFiche->EditRacine->setText(QStringLiteral("dc=exemple,dc=fr"));
    AFiche->EditLogin->setText(QStringLiteral("cn=admin,dc=exemple,dc=fr"));
    AFiche->EditPwd->setText(QStringLiteral("sésame"));
    // Typed credentials are wanted here, so the session's credentials are switched off first. The
    // click handler is called by hand after the box is changed, as the tests do too.
    if (AFiche->CBAnonyme->Checked()) {
        AFiche->CBAnonyme->SetChecked(false);
        AFiche->CBAnonymeClick();
    }
    AFiche->BtnConnexionClick();
}

inline void ChoisirClasse(TFicheImportLDAP* AFiche, const QString& AClasse)
{
    // The text has to match exactly, case included. A class that is not in the list gives -1,
    // which leaves the combo without a selection.
    AFiche->CBObjectClass->setCurrentIndex(AFiche->CBObjectClass->findText(AClasse));
    AFiche->CBObjectClassChange();
}

// The class chooser answered as it opens: the lines ticked (none: cancelled).
inline void RepondreChoixClasses(const QList<int32_t>& ALignes)
{
    // To be called before the chooser opens: the timer fires in the event loop that the chooser
    // runs. The lines are captured by value because the caller's list may be gone by then.
    QTimer::singleShot(0, [ALignes] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) {
                if (ALignes.isEmpty()) {
                    d->BoutonFermerClick();
                    return;
                }
                // This toggles rather than ticks, so a line that is already ticked when the
                // chooser opens would be unticked by being listed.
                for (int32_t l : ALignes) d->Liste()->BasculerCoche(l, 0);
                d->BoutonValiderClick();
                return;
            }
    });
}

inline QStringList Colonnes(TFicheImportLDAP* AFiche)
{
    return AFiche->FrameChamps()->ColonnesAffichees();
}

} // namespace import_ldap_essai

