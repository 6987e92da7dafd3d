#pragma once
// A borderless list of suggestions shown under an edit: it never takes the focus from the edit,
// and a double click or Return chooses a suggestion once the click or key has been handled.
#include <QListWidget>

class TSuggestListBox : public QListWidget
{
public:
    // Posted to the list itself by a double click or Return (WM_USER + 0x2000).
    static constexpr int MessageValider = 0x0400 + 0x2000;

    // A window of its own, kept over AProprietaire's window.
    explicit TSuggestListBox(QWidget* AProprietaire);

    // Shown without being activated.
    void Afficher();
    void Masquer();

protected:
    // A suggestion was chosen.
    virtual void Valider() = 0;

    bool event(QEvent* AEvenement) override;
    void keyPressEvent(QKeyEvent* AEvenement) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;

private:
    void PosterValidation();
};
