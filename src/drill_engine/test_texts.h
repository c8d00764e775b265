#pragma once
// Numbers of the language texts of the typing test: the chooser page, its
// results list and the custom test dialog.
namespace drill_engine {

enum TestTextNumber {
    kTextMinAccuracy = 118,
    kTextWpm = 208,
    kTextSeconds = 373,
    kTextMinutes = 374,
    kTextDeleteTest = 530,
    kTextImportDocument = 541,
    kTextTypingTestTitle = 564,
    kTextMinNetSpeed = 586,
    kTextMinGrossSpeed = 587,
    kTextTypingTests = 614,
    kTextAddTest = 615,
    kTextDeleteTestButton = 616,
    kTextDuration = 617,
    kTextTest = 618,
    kTextCompletedTests = 619,
    kTextDiploma = 620,
    kTextNetSpeed = 621,
    kTextAccuracy = 622,
    kTextGrossSpeed = 623,
    kTextResultDuration = 624,
    kTextOwnDuration = 1367,
    kTextMinutesShort = 1390,
    kTextImported = 1429,
    kTextCreatedBy = 1430,
    kTextPrintResults = 1450,
    kTextStartTest = 1836,
};

} // namespace drill_engine
