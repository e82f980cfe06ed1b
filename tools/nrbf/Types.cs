// The game's saved classes as the .NET serializer sees them: same names, same members, same order.
using System;
using System.Collections.Generic;

[Serializable]
public class ControlTypeControllerSO
{
    public enum ControlType { JoystickLeft, JoystickRight, Buttons, Max }
}

[Serializable]
public class LocalisationSystem
{
    public enum Language { English, Spanish }
}

[Serializable]
public class PlayerData
{
    public List<float> Highscores;
    public ControlTypeControllerSO.ControlType ControlType;
    public bool invertVerticalAxis;
    public string resetPlayerDataDoneOnVersion;
    public string resetShopsDoneOnVersion;
    public string resetNameCooldownOnVersion;
    public LocalisationSystem.Language Language;
    public bool firstLoad;
    public List<int> equippedStoreItems;
    public List<List<bool>> ownedStoreItems;
    public int Money;
    public float EndlessHighscore;
    public DateTime NameChanged;

    public PlayerData()
    {
        Highscores = new List<float>();
        ControlType = ControlTypeControllerSO.ControlType.JoystickLeft;
        invertVerticalAxis = false;
        resetPlayerDataDoneOnVersion = "0.0.0";
        resetShopsDoneOnVersion = "0.0.0";
        resetNameCooldownOnVersion = "0.0.0";
        Language = LocalisationSystem.Language.English;
        firstLoad = true;
        Money = 0;
        EndlessHighscore = 0;
        NameChanged = new DateTime();
    }
}
