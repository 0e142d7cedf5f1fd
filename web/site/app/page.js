// A program's page: the trainer of the page's operation, kept for offline use. "Закрыть" closes
// an installed app's window; a browser tab cannot be closed by the page, so it shows that the
// program has ended and offers to start it again.
// @ts-check
import { keepSiteOffline } from "./offline.js";
import { TLessonReport } from "./report.js";
import { TrainerReport, TrainerScorm } from "./calls.js";
import { FindScormApi, kPlatformNote, TScormLink } from "./scorm.js";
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
    again.addEventListener("click", () => window.location.reload());
    closed.append(text, ...(report ? [report.Element({ ended: true })] : []), again);
    screen.replaceChildren(closed);
    page.dataset.state = "closed";
}

function Close() {
    platform?.Close();
    if (window.matchMedia("(display-mode: standalone)").matches || window.opener) {
        window.close();
    }
    // Still here: the browser keeps the window open.
    ShowClosedScreen();
}

// The page's script blocks rendering until it has run to its end (the page asks for it), so the
// first frame the browser makes is the form with its first task, and the page's one thread is
// not spent on frames of an empty page while the module is made ready.
// The trainer could not start, or met a reply it cannot show: the page says so, and the console
// tells why.
function ShowFailure(error) {
    page.dataset.state = "failed";
    const failed = document.createElement("p");
    failed.className = "failed";
    failed.textContent = `Программа не запустилась: ${error.message ?? error}`;
    screen.replaceChildren(failed);
    reportError(error);
}

try {
    const view = await TTrainerView.Create(screen, { operation: page.dataset.operation, onClose: Close, onFailure: ShowFailure });
    const module = view.Module;
    report = new TLessonReport(() => TrainerReport(module));
    report.AddLink(screen);
    const api = FindScormApi(window);
    if (api) {
        const link = new TScormLink(api, (moment, midnight, interactions) => TrainerScorm(module, moment, midnight, interactions));
        // After the view's own handling of the click, so the journal holds what it did.
        view.Stage.addEventListener("click", () => link.Update());
        window.addEventListener("pagehide", () => link.Leave());
        report.Notes = () => (link.Refused ? [kPlatformNote] : []);
        platform = link;
    }
    page.dataset.state = "running";
    performance.mark("first-task");
    // Kept for offline use once the first task is painted, so that keeping every file does not
    // delay it; not in a learning platform's package, whose files the platform serves.
    if (page.dataset.delivery !== "package") requestAnimationFrame(() => setTimeout(keepSiteOffline, 0));
} catch (error) {
    ShowFailure(error);
}
