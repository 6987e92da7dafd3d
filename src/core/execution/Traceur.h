#pragma once
// Structured text tracers (paragraphs, attributes, indentation, optional line numbers and dates)
// writing UTF-8 lines to a file or to memory, and announcing each line to a listener.
#include "core/Format.h"
#include "core/Object.h"
#include <QIODevice>
#include <functional>
#include <initializer_list>
#include <memory>

class TCustomTraceur;
using TTraceChangeEvent = std::function<void(TCustomTraceur* ASender, const QString& ALigne)>;

class TCustomTraceur : public TObject
{
    VW_CLASS(TCustomTraceur, TObject)
public:
    // Appends to the file (created when missing); with no name, or when the file cannot be
    // opened, the lines go to memory. No error is reported.
    explicit TCustomTraceur(const QString& AFileName = QString());
    ~TCustomTraceur() override;

    // Each returns the line exactly as written (empty when nothing was written).
    virtual QString TracerDebutParagraphe(const QString& ANomParagraphe);
    virtual QString TracerChaine(const QString& AChaine);
    virtual QString TracerChaine(const QString& AFormat, std::initializer_list<FormatArg> AArgs);
    virtual QString TracerFinParagraphe(const QString& ATypeParagraphe);
    virtual QString TracerAttribut(const QString& ANomAttribut, const QString& AValeur);

    // Empties the output: the next line starts with the byte-order mark again.
    void Effacer();

    bool Actif() const { return FActif; }
    void SetActif(bool AValeur) { FActif = AValeur; }
    int32_t Indentation() const { return FIndentation; }
    void SetIndentation(int32_t AValeur) { FIndentation = AValeur < 0 ? 0 : AValeur; }
    bool AvecNumerosDeLigne() const { return FAvecNumerosDeLigne; }
    void SetAvecNumerosDeLigne(bool AValeur) { FAvecNumerosDeLigne = AValeur; }
    bool AvecDateEtHeure() const { return FAvecDateEtHeure; }
    void SetAvecDateEtHeure(bool AValeur) { FAvecDateEtHeure = AValeur; }
    const TTraceChangeEvent& OnTraceChangeEvent() const { return FOnTraceChangeEvent; }
    void SetOnTraceChangeEvent(TTraceChangeEvent AEvent) { FOnTraceChangeEvent = std::move(AEvent); }

    // The output: the file, or the memory buffer.
    QIODevice* Stream() const { return FStream.get(); }
    bool EnMemoire() const;

protected:
    bool    FActif = true;
    int32_t FIndentation = 0;   // level, never below 0
    int32_t FTailleIndent = 2;  // spaces per level
    std::unique_ptr<QIODevice> FStream;
    int32_t FLigneCourante = 0;
    bool    FAvecNumerosDeLigne = false;
    bool    FAvecDateEtHeure = false;
    TTraceChangeEvent FOnTraceChangeEvent;
};

// Paragraphs indent the lines they hold.
class TTraceurTexte : public TCustomTraceur
{
    VW_CLASS(TTraceurTexte, TCustomTraceur)
public:
    using TCustomTraceur::TCustomTraceur;

    QString TracerDebutParagraphe(const QString& ANomParagraphe) override;
    QString TracerFinParagraphe(const QString& ATypeParagraphe) override;
};
