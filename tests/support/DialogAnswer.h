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
        if (wanted == nullptr)
            return wxID_NONE;
        ++shown;
        if (look)
            look(wanted);
        return answer;
    }
    void Exit(wxDialog*) override {}

private:
    int answer;
    std::function<void(D*)> look;
};

#endif
