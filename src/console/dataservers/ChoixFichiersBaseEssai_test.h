/*
 * Stands in for the file dialogs in tests, without showing a window. The factory holds the queued
 * answers, the sets of existing files and the logs; a chooser has only its machine's name and a
 * pointer back to the factory. Choosers for both machines therefore draw from one queue, in the
 * order the questions come. The test fills the queue and the sets before the code under test asks,
 * then reads the logs. Folder choosers are not provided, and reading or writing a file reports
 * failure.
 */
#pragma once
// The file choosers the base-file operations ask for, as a test answers them: every question is
// noted with the machine it was asked on ("local" or "serveur"), and answered by the next answer
// the test queued ("=": the proposed name; empty: cancelled; none left: cancelled). A file
// "exists" when the test listed it for that machine.
#include "console/dataservers/CheminsServeur.h"
#include "core/system/GUISystemeFichiers.h"
#include "servers/GestionServeurAdministreSignaleActions.h"

#include <QSet>
#include <QStringList>

// Repondre fills this by position, so the order of the fields must stay that of its braces.
struct TypeQuestionFichierEssai
{
    QString Machine;   // "local" or "serveur"
    QString Genre;     // "ouvrir" or "enregistrer"
    // The name as it was on entry, before an answer replaces it.
    QString Propose;
    QString Titre;
    QString Bouton;
    QString Dossier;
    QString Extension;
    QString Filtres;   // the platform's filter text
};

class TChoixFichiersBaseEssai;

class TChoixFichierBaseEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    VW_CLASS(TChoixFichierBaseEssai, TObjetInterfacable)
public:
    TChoixFichierBaseEssai(TChoixFichiersBaseEssai* AFabrique, const QString& AMachine)
        : inherited(true), FFabrique(AFabrique), FMachine(AMachine) {}
    bool ChoisirFichier(QString& ANom, bool, const QString& ATitre, const QString& ABouton, const QString& ADossier, const QString& AExtension,
                        const TypeDefinitionsFiltre& AFiltres, bool) override
    {
        return Repondre(QStringLiteral("ouvrir"), ANom, ATitre, ABouton, ADossier, AExtension, AFiltres);
    }
    bool ChoisirFichierPourSauvegarde(QString& ANom, bool, const QString& ATitre, const QString& ABouton, const QString& ADossier,
                                      const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) override
    {
        return Repondre(QStringLiteral("enregistrer"), ANom, ATitre, ABouton, ADossier, AExtension, AFiltres);
    }
    bool FichierExiste(const QString& ANom, bool) override;
    bool LireFichier(const QString&, QByteArray&) override { return false; }
    bool EcrireFichier(const QString&, const QByteArray&, bool) override { return false; }

private:
    bool Repondre(const QString& AGenre, QString& ANom, const QString& ATitre, const QString& ABouton, const QString& ADossier,
                  const QString& AExtension, const TypeDefinitionsFiltre& AFiltres);
    // Not owned: the factory must outlive the choosers it made, since each question and existence
    // check goes through it.
    TChoixFichiersBaseEssai* FFabrique;
    QString FMachine;
};

class TChoixFichiersBaseEssai : public TAvecInterfaces<TObjetInterfacable, IFabriqueChoixSystemeFichiers>
{
    VW_CLASS(TChoixFichiersBaseEssai, TObjetInterfacable)
public:
    TChoixFichiersBaseEssai() : inherited(true) {}
    RefPtr<IGUIChoixFichier> CreerChoixFichierLocal(bool) override
    {
        return RefPtr<IGUIChoixFichier>(NewObject<TChoixFichierBaseEssai>(this, QStringLiteral("local")));
    }
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireLocal(bool) override { return {}; }
    // The server passed in is not kept, so questions about different servers are all noted as
    // "serveur".
    RefPtr<IGUIChoixFichier> CreerChoixFichierADistance(TGestionServeurAdministreSignale*, bool) override
    {
        return RefPtr<IGUIChoixFichier>(NewObject<TChoixFichierBaseEssai>(this, QStringLiteral("serveur")));
    }
    RefPtr<IGUIChoixRepertoire> CreerChoixRepertoireADistance(TGestionServeurAdministreSignale*, bool) override { return {}; }

    QStringList Reponses;
    QList<TypeQuestionFichierEssai> Questions;
    QSet<QString> ExistantsLocal;
    QSet<QString> ExistantsServeur;
    QStringList Existences;   // "machine name" of each existence asked
};

inline bool TChoixFichierBaseEssai::FichierExiste(const QString& ANom, bool)
{
    FFabrique->Existences << FMachine + u' ' + ANom;
    // The match is exact, case and separators included: the test must list the name just as the
    // code will ask for it.
    return (FMachine == QLatin1String("local") ? FFabrique->ExistantsLocal : FFabrique->ExistantsServeur).contains(ANom);
}

inline bool TChoixFichierBaseEssai::Repondre(const QString& AGenre, QString& ANom, const QString& ATitre, const QString& ABouton,
                                             const QString& ADossier, const QString& AExtension, const TypeDefinitionsFiltre& AFiltres)
{
    // Noted before the answer is taken, so a cancelled question is logged too and Propose keeps
    // the caller's name.
    FFabrique->Questions << TypeQuestionFichierEssai{FMachine, AGenre, ANom, ATitre, ABouton, ADossier, AExtension, AFiltres.ConstruireChaineFiltre()};
    // With "=" then "b.mrl" queued, the first question accepts the proposed name, the second sets
    // ANom to "b.mrl" and a third is cancelled. The test for an empty list is needed because
    // takeFirst requires an element.
    const QString r = FFabrique->Reponses.isEmpty() ? QString() : FFabrique->Reponses.takeFirst();
    // A cancelled question still uses up its empty answer and leaves ANom as it was.
    if (r.isEmpty()) return false;
    if (r != QLatin1String("=")) ANom = r;
    return true;
}
