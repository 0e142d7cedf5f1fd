// The one function the trainer's module imports: the size of a text in a font, which the page
// answers (Module.measureText, given when the module is created).
mergeInto(LibraryManager.library, {
    trainer_measure_text: function (text, family, pixelSize, width, height) {
        const size = Module["measureText"](UTF8ToString(text), UTF8ToString(family), pixelSize);
        HEAP32[width >> 2] = size.width;
        HEAP32[height >> 2] = size.height;
    },
});
