// A program's page: the trainer of the page's operation, kept for offline use. "Закрыть" closes
// an installed app's window or one a page opened, unless it holds a report that was not saved; a
// browser tab cannot be closed by the page. Where the window stays, the page shows that the
// program has ended, with its report, and offers to start it again, asking first when the report
// was not saved.
// @ts-check
import { keepSiteOffline } from "./offline.js";
import { TLessonReport } from "./report.js";
import { TrainerScorm } from "./calls.js";
import { FindScormApi, kPlatformNote, TScormLink } from "./scorm.js";
import { TStartError } from "./start-error.js";
import { TTrainerView } from "./view.js";

const page = document.documentElement;
const screen = document.getElementById("screen");
let report = null;
// The learning platform the page reports to, when it runs in one.
/** @type {TScormLink | null} */
let platform = null;

function ShowClosedScreen() {
    const closed = document.createElement("div");
    closed.className = "closed";
    const text = document.createElement("p");
    text.textContent = "Программа закрыта.";
    const again = document.createElement("button");
    again.type = "button";
    again.textContent = "Начать снова";
    again.addEventListener("click", () => {
        if (
            report &&
            !report.Saved &&
            !window.confirm("Итоги занятия не сохранены и пропадут. Начать снова?")
        )
            return;
        report = null;
        window.location.reload();
    });
    closed.append(text, ...(report ? [report.Element({ ended: true })] : []), again);
    screen.replaceChildren(closed);
    page.dataset.state = "closed";
}

function Close() {
    platform?.Close();
    const closable = window.matchMedia("(display-mode: standalone)").matches || window.opener;
    // A report not saved keeps the window, unless a learning platform keeps the lesson.
    if (closable && (!kept || !report || report.Saved)) {
        window.close();
    }
    // Still here: the browser keeps the window open.
    ShowClosedScreen();
}

// The words of a start that failed: the view's own, said for the pupil; what the browser itself
// said (in its own language) goes to the console only.
function FailedText(error) {
    return error instanceof TStartError
        ? error.message
        : "её файлы не загрузились или повреждены; обновите страницу";
}

// A line under the window, for what the pupil should know of the kept copy.
function ShowNote(text) {
    const note = /** @type {HTMLElement} */ (
        screen.querySelector(".update-note") ?? screen.appendChild(document.createElement("p"))
    );
    note.className = "update-note";
    note.textContent = text;
    note.title = text;
    screen.classList.add("noted");
}

// The trainer could not start, or met a reply it cannot show: the page says so in its own words,
// and the console tells why in the browser's.
function ShowFailure(error) {
    page.dataset.state = "failed";
    const failed = document.createElement("p");
    failed.className = "failed";
    failed.textContent = `Программа не запустилась: ${FailedText(error)}`;
    screen.replaceChildren(failed);
    reportError(error);
}

// In a learning platform's package the platform serves the files, and offline is not wanted.
const kept = page.dataset.delivery !== "package";

// The page's script blocks rendering until it has run to its end (the page asks for it), so the
// first frame the browser makes is the form with its first task, and the page's one thread is
// not spent on frames of an empty page while the module is made ready. Opened from disk, the
// program does not run: the page says how to open it instead.
if (location.protocol === "file:") {
    page.dataset.state = "disk";
} else {
    try {
        // Kept for offline use once the first task is painted, so that keeping every file does
        // not delay it; the server is asked for its version at once.
        /** @type {(value?: unknown) => void} */
        let painted = () => {};
        if (kept)
            keepSiteOffline({
                painted: new Promise((resolve) => (painted = resolve)),
                onNote: ShowNote,
            });
        const view = await TTrainerView.Create(screen, {
            operation: page.dataset.operation,
            onClose: Close,
            onFailure: ShowFailure,
        });
        const module = view.Module;
        report = new TLessonReport(module, view.Window);
        report.AddLink(screen);
        // A reload or a closed tab would throw away a report that was not saved: the browser asks.
        // In a learning platform the platform keeps the lesson, and leaving is the platform's.
        window.addEventListener("beforeunload", (event) => {
            if (kept && report && !report.Saved) event.preventDefault();
        });
        const api = FindScormApi(window);
        if (api) {
            const link = new TScormLink(api, (moment, midnight, interactions) =>
                TrainerScorm(module, moment, midnight, interactions),
            );
            // After the view's own handling of the click, so the journal holds what it did.
            view.Stage.addEventListener("click", () => link.Update());
            window.addEventListener("pagehide", () => link.Leave());
            report.Notes = () => (link.Refused ? [kPlatformNote] : []);
            platform = link;
        }
        page.dataset.state = "running";
        performance.mark("first-task");
        requestAnimationFrame(() => setTimeout(painted, 0));
    } catch (error) {
        ShowFailure(error);
    }
}
