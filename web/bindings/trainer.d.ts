// The loader emscripten writes for the trainer's module (trainer.js), as the page calls it.
export interface TTrainerModule {
    ccall(name: string, returns: "string", types: ("number" | "string")[], values: (number | string)[]): string;
}

export default function createTrainer(options: {
    /** The module's one import: a text's size in a font, which the page measures. */
    measureText(text: string, family: string, size: number): { width: number; height: number };
}): Promise<TTrainerModule>;
