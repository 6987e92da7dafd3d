#pragma once
// Files: last write time, size and its text, full names, a real test of the right to write
// into a folder, and names of temporary files that do not exist yet.
#include "core/ClasseFinalisable.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include <QString>
#include <cstdint>

VW_RESOURCESTRING_EXTERNE(SCreationFichierTemporaireImpossible);

class TFile : public TClasseNonInstanciable
{
    VW_CLASS(TFile, TClasseNonInstanciable)
public:
    // Of the first entry that matches (wildcards "*" and "?" allowed in the name), in local
    // time; 0 when nothing matches.
    static TDateTime LastWriteTime(const QString& APath);
    static int64_t GetSize(const QString& APath);
    // "1,50Ko": two decimals below 10, one below 100, none above.
    static QString TailleEnChaine(uint64_t ATaille);
    // A bare file name is made absolute against the current folder; others are unchanged.
    static QString ExpandName(const QString& APath);
    static bool DroitReelDEcrireDansRepertoire(const QString& APathRep);
    // Raises Exception "Création fichier temporaire impossible" after six names that exist.
    static QString GetNomFichierTemporaire(const QString& APathRep, const QString& APrefixe, const QString& AExtension);
    static QString CreerFichierTemporaire(const QString& APathRep, const QString& APrefixe, const QString& AExtension);
    // Without AOverwrite an existing destination makes the copy fail; with it the destination is
    // replaced only once the whole copy is written.
    static bool DoCopy(const QString& ASourceFileName, const QString& ADestFileName, bool AOverwrite);
};
