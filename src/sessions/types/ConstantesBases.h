#pragma once
// What lives around a persisted base: the extensions of its archives and backups (plain,
// compressed, compressed and enciphered), of the sibling products' bases and of attached data,
// the archive format a file name implies, the renaming of a value that collides under a unique
// key, the head of a base file, and the base class of the managers that complete a table once
// it has been read.
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"
#include "database/NomDuplique.h"
#include "database/base/BaseXi.h"
#include "database/base/TypesFichierBase.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeFormatFichierArchive, uint8_t, FA_ArchiveNonCompressee, FA_ArchiveCompressee,
        FA_ArchiveCompresseeChiffree);

// Archive and backup extensions, indexed by TypeFormatFichierArchive.
inline constexpr const char* ExtensionsArchive[] = {".arch", ".arch.zip", ".archs"};
inline constexpr const char* ExtensionsSauvegarde[] = {".sauv", ".sauv.zip", ".sauvs"};

// Extensions of enciphered saved bases and archives (case ignored).
bool EstExtensionChiffree(const QString& AExtension);
// Extensions of archives, base files and attached data (case ignored).
bool EstExtensionArchive(const QString& AExtension);
TypeFormatFichierArchive FormatFichierArchive(const QString& ANomFichier);
// "chiffrée (*.archs) ...", with the enciphered backups' filter too unless AArchivesSeules.
QString LibelleMenuArchivesChiffrees(bool AArchivesSeules);
// NomDuplique: "_dupl" before the last "." of the value, or at its end (database/NomDuplique.h).

// Completes a table after it has been read; the three hooks do nothing here. The base calls
// PostLecture(F), PostLectureComplement(F), then PostLectureNombre(number of articles) when F is
// false, and gives every manager its context first.
class TGestionnaireArticlesInitiaux : public TAvecInterfaces<TObjetInterfacable, IGestionnaireArticlesInitiaux>
{
    VW_CLASS(TGestionnaireArticlesInitiaux, TObjetInterfacable)
public:
    TGestionnaireArticlesInitiaux() : inherited(true) {}

    virtual void PostLecture(bool) {}
    virtual void PostLectureComplement(bool) {}
    virtual void PostLectureNombre(int32_t) {}

    // The base's calls, in the order of the interface.
    void PreparerArticlesInitiaux(bool AMode) override { PostLecture(AMode); }
    void CreerArticlesInitiaux(bool AMode) override { PostLectureComplement(AMode); }
    void TerminerArticlesInitiaux(int32_t ANombre) override { PostLectureNombre(ANombre); }
    void SetContexte(IInterface* AContexte) override { FContexte = AContexte; }

protected:
    IInterface* Contexte() const { return FContexte.Get(); }

private:
    RefPtr<IInterface> FContexte;
};
