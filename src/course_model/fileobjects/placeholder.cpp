namespace fileobjects_placeholder {}
