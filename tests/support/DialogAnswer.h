#ifndef DIALOGANSWER_H
#define DIALOGANSWER_H

#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/modalhook.h>

// Answers each modal dialog of kind D instead of letting it wait for a click:
// `look` sees the dialog first (reads its texts, works its controls), then the
// showing ends with `answer`, as if the player had chosen it. An answer of
// wxID_NONE lets the dialog show after all, for a test that closes it itself.
// Dialogs of other kinds go on to the hooks registered before this one.
template <class D = wxDialog> class DialogAnswer : public wxModalDialogHook {
public:
    explicit DialogAnswer(int answer, std::function<void(D*)> look = nullptr)
        : answer(answer),
          look(std::move(look))
    {
        Register();
    }
    ~DialogAnswer() override { Unregister(); }

    // How many dialogs of the kind came.
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        D* const wanted = dynamic_cast<D*>(dialog);
        // The generic message box asks the hooks once for itself and once
        // more for the dialog it is: one showing.
        if (wanted == nullptr || dialog == showing)
            return wxID_NONE;
        ++shown;
        if (look)
            look(wanted);
        if (answer == wxID_NONE)
            showing = dialog;
        return answer;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == showing)
            showing = nullptr;
    }

private:
    int answer;
    std::function<void(D*)> look;
    // The dialog let show, until it closes.
    wxDialog* showing = nullptr;
};

// Runs `look` inside a dialog's own modal loop once the dialog is up, so that
// a test can see, work and close a dialog that really shows.
inline void WhenShown(wxDialog* dialog, std::function<void()> const& look)
{
    dialog->CallAfter([dialog, look] {
        if (dialog->IsModal())
            look();
        else
            WhenShown(dialog, look);
    });
}

#endif
